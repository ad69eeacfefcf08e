// The PC speaker as a square wave of the page's audio. Browsers allow sound only after a user
// gesture, so the audio starts with the first key the user presses; tones before are silent.
export class Speaker {
  constructor() {
    this.context = null;
  }

  // Whether sound waits for a key of the user's.
  get locked() {
    return this.context === null && typeof AudioContext !== 'undefined';
  }

  // Called for the user's keys until sound is unlocked.
  unlock() {
    if (this.context || typeof AudioContext === 'undefined') return;
    this.context = new AudioContext();
  }

  tone(frequency, seconds) {
    const ctx = this.context;
    if (!ctx || ctx.state !== 'running') return;
    const osc = ctx.createOscillator();
    const gain = ctx.createGain();
    osc.type = 'square';
    osc.frequency.value = frequency;
    gain.gain.value = 0.15; // a square wave at full scale is harsh
    osc.connect(gain).connect(ctx.destination);
    const start = ctx.currentTime;
    osc.start(start);
    osc.stop(start + seconds);
  }
}
