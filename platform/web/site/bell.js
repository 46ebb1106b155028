// The console's bell: a short square wave through Web Audio, of the
// program's pitch and length. Browsers start audio only after a user's
// gesture, so each key and pointer press resumes it until it runs.
const VOLUME = 0.1;

export class Bell {
  constructor() {
    this.context = null;
  }

  unlock() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!this.context) this.context = new Context();
    if (this.context.state !== 'running') this.context.resume().catch(() => {});
  }

  ring(frequencyHz, seconds) {
    const context = this.context;
    if (!context || context.state !== 'running') return;
    const oscillator = context.createOscillator();
    const gain = context.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = frequencyHz;
    gain.gain.value = VOLUME;
    oscillator.connect(gain).connect(context.destination);
    const start = context.currentTime;
    oscillator.start(start);
    oscillator.stop(start + seconds);
  }
}
