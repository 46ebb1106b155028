// Opened as a file, most browsers refuse to load the page's modules and
// its program: instead of a black screen the page says how to serve it.
// A plain script, not a module, so that it runs where modules are refused.
window.addEventListener('error', (event) => {
  if (window.location.protocol !== 'file:' || event.target === window) return;
  const message = document.getElementById('message');
  const unserved = document.getElementById('unserved');
  if (!message || !unserved) return;
  message.hidden = true;
  unserved.hidden = false;
}, true);
