// Installs the service worker that keeps the site's files for play
// without a network (sw.js). A page opened where service workers are not
// offered (from file://, or a browser without them) plays as before.
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch((error) => {
    console.warn(`The page will not work offline: ${error.message}`);
  });
}
