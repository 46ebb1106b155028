// Runs `callback` in a task of its own, soon: a message to the page itself,
// which browsers do not slow down as they do nested timeouts.
export function inFreshTask(callback) {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    channel.port1.close();
    callback();
  };
  channel.port2.postMessage(null);
}
