// The game's sound on the browser's audio thread: plays the blocks the page mixes
// ahead, 128 frames at a time, and counts underruns (a quantum the queue ran dry in
// while sound was going), telling the page how far it has played.
"use strict";

/// Interleaved stereo blocks played out into two channels; the same rules serve the
/// worklet and the page's fallback.
class BlockQueue {
  constructor() {
    this.blocks = [];
    this.offset = 0;
    this.played = 0;
    this.underruns = 0;
    // Sound is going from the first block until the page pauses it.
    this.going = false;
  }

  push(block) {
    this.blocks.push(block);
    this.going = true;
  }

  pause() {
    this.going = false;
  }

  /// Fills `left` and `right` from the queue, silence past its end.
  fill(left, right) {
    let frame = 0;
    while (frame < left.length && this.blocks.length > 0) {
      const block = this.blocks[0];
      while (frame < left.length && this.offset < block.length) {
        left[frame] = block[this.offset];
        right[frame] = block[this.offset + 1];
        this.offset += 2;
        frame += 1;
      }
      if (this.offset >= block.length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    left.fill(0, frame);
    right.fill(0, frame);
    if (frame < left.length && this.going) {
      this.underruns += 1;
    }
    this.played += frame;
  }
}

/// Quanta between two reports to the page: about 11 ms.
const REPORT_QUANTA = 4;

if (typeof AudioWorkletProcessor !== "undefined") {
  class DanceclubPlayer extends AudioWorkletProcessor {
    constructor() {
      super();
      this.queue = new BlockQueue();
      this.quanta = 0;
      this.port.onmessage = (event) => {
        if (event.data === "pause") {
          this.queue.pause();
        } else {
          this.queue.push(event.data);
        }
      };
    }

    process(inputs, outputs) {
      const [left, right] = outputs[0];
      const underruns = this.queue.underruns;
      this.queue.fill(left, right);
      if (++this.quanta % REPORT_QUANTA === 0 || this.queue.underruns !== underruns) {
        this.port.postMessage({ played: this.queue.played, underruns: this.queue.underruns });
      }
      return true;
    }
  }
  registerProcessor("danceclub-player", DanceclubPlayer);
}
