// The audio thread's queue, run under node: blocks played out in order across the
// 128-frame quanta, silence past the queue's end, and an underrun counted for each
// quantum the queue ran dry in while sound was going, none before it starts or when paused.
// Usage: node audio-worklet.mjs PAGE_FOLDER
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { runInNewContext } from "node:vm";

const [pageFolder] = process.argv.slice(2);
if (!pageFolder) {
  console.error("usage: audio-worklet.mjs PAGE_FOLDER");
  process.exit(2);
}
// As the page loads it: a classic script, with no AudioWorkletProcessor outside the worklet.
const source = readFileSync(join(pageFolder, "audio-worklet.js"), "utf8");
const BlockQueue = runInNewContext(`${source}\nBlockQueue;`, {});

/// One quantum of two channels, filled by the queue.
function quantum(queue) {
  const left = new Float32Array(128).fill(9);
  const right = new Float32Array(128).fill(9);
  queue.fill(left, right);
  return { left, right };
}

/// `frames` interleaved frames whose left sample is `first` + i and right -(`first` + i).
function block(first, frames) {
  const samples = new Float32Array(frames * 2);
  for (let i = 0; i < frames; ++i) {
    samples[2 * i] = first + i;
    samples[2 * i + 1] = -(first + i);
  }
  return samples;
}

const queue = new BlockQueue();
let heard = quantum(queue);
assert.equal(queue.underruns, 0, "nothing sent yet: silence, not a gap");
assert.ok(heard.left.every((sample) => sample === 0));

queue.push(block(0, 100));
queue.push(block(100, 200));
heard = quantum(queue);
assert.deepEqual(Array.from(heard.left.slice(98, 102)), [98, 99, 100, 101], "blocks follow on");
assert.equal(heard.right[127], -127);
assert.equal(queue.underruns, 0);
heard = quantum(queue);
assert.equal(heard.left[0], 128);
assert.equal(heard.left[43], 171);
assert.equal(queue.underruns, 0);
assert.equal(queue.played, 256);

heard = quantum(queue);
assert.equal(heard.left[43], 299);
assert.equal(heard.left[44], 0, "silence past the end");
assert.equal(queue.underruns, 1, "the queue ran dry in this quantum");
quantum(queue);
quantum(queue);
assert.equal(queue.underruns, 3, "one for each quantum it stays dry");
assert.equal(queue.played, 300);

queue.pause();
quantum(queue);
assert.equal(queue.underruns, 3, "paused: no sound is going");
queue.push(block(0, 128));
quantum(queue);
assert.equal(queue.underruns, 3, "a whole quantum queued");
console.log("audio worklet queue: all checks passed");
