// One tab of the game writes the save at a time. The tab that plays holds a Web Lock for
// as long as it plays; a tab opened beside it shows that the game plays elsewhere, with a
// button that takes over. Taking over asks the playing tab (over a BroadcastChannel) to
// save, stop writing and let go; a tab that does not answer in time (frozen in the
// background) has the lock taken from it, and then writes nothing more.
const kLockName = 'overheat-save';
const kChannelName = 'overheat-save';
const kAnswerMs = 3000;

export class TabLock {
  constructor() {
    this.supported = Boolean(navigator.locks && navigator.locks.request);
    this.channel = typeof BroadcastChannel !== 'undefined' ? new BroadcastChannel(kChannelName) : null;
    this.release = null;
    this.onGiveUp = null;  // (cooperative) => promise: save if cooperative, then stop writing
    if (this.channel) {
      this.channel.onmessage = (e) => {
        if (e.data && e.data.type === 'take-over' && this.release) this.giveUp(true);
      };
    }
  }

  // Resolves true once the lock is held (at once, or when it comes with `wait`), false
  // when another tab holds it and `wait` is not set. `steal` takes it from its holder.
  take({ wait = false, steal = false } = {}) {
    if (!this.supported) return Promise.resolve(true);  // an old browser: no way to tell tabs apart
    return new Promise((resolve) => {
      const options = steal ? { steal: true } : wait ? {} : { ifAvailable: true };
      navigator.locks.request(kLockName, options, (lock) => {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        return new Promise((release) => { this.release = release; });
      }).catch(() => {
        // Taken from us: another tab plays now, and this one must not write a byte more.
        if (this.release) this.giveUp(false);
      });
    });
  }

  async giveUp(cooperative) {
    const release = this.release;
    this.release = null;
    if (this.onGiveUp) await this.onGiveUp(cooperative);
    if (release) release();
  }

  // Asks the playing tab to let go, and takes the lock from it if it does not in time.
  async takeOver() {
    if (this.channel) this.channel.postMessage({ type: 'take-over' });
    const timeout = new Promise((resolve) => setTimeout(() => resolve(false), kAnswerMs));
    const got = await Promise.race([this.take({ wait: true }), timeout]);
    if (!got) await this.take({ steal: true });
  }
}
