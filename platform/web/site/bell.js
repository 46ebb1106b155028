// The console's bell: a short square wave through Web Audio, of the
// program's pitch and length, for each tone the program asks for (the
// program merges bells in quick succession itself). Browsers start audio
// only after a user's gesture, so each key and pointer press resumes it
// until it runs. The tones play one after the other, as on one speaker:
// one asked for while the last still plays (the audio's clock is not the
// program's) starts as that one ends.
const VOLUME = 0.1;

export class Bell {
  constructor() {
    this.context = null;
    // When the last tone ends, in the context's seconds.
    this.soundingUntil = 0;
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
    const start = Math.max(context.currentTime, this.soundingUntil);
    this.soundingUntil = start + seconds;
    const oscillator = context.createOscillator();
    const gain = context.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = frequencyHz;
    gain.gain.value = VOLUME;
    oscillator.connect(gain).connect(context.destination);
    oscillator.start(start);
    oscillator.stop(start + seconds);
  }
}
