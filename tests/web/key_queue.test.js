// The page's queue of keys, in Node's test runner: a paste queues many
// thousands at once, and the program takes them one at a time, in order;
// a text joins it a slice at a time, each slice in a task of its own.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { KeyQueue, TEXT_SLICE } from '../../platform/web/site/keyinput.js';
import { ENTER, keysOfText, pageEntry } from '../../platform/web/site/keymap.js';

test('a long paste comes out in order, with keys queued while it is taken', () => {
  const queue = new KeyQueue();
  let told = 0;
  queue.onQueued = () => { told += 1; };
  const first = Array.from({ length: 100000 }, (_, i) => i);
  queue.pushAll(first);
  assert.equal(told, 1, 'one call for the whole paste');
  const taken = [];
  // Taken in uneven runs, with single keys joining between them, past the
  // points where the queue drops what it has given out.
  let next = first.length;
  while (queue.size > 0) {
    for (let i = 0; i < 7777 && queue.size > 0; i += 1) taken.push(queue.take());
    if (next < first.length + 20) queue.push(next++);
  }
  assert.deepEqual(taken, Array.from({ length: next }, (_, i) => i));
  assert.equal(queue.take(), -1, 'an empty queue gives -1');
});

test('cleared, closed and opened again', () => {
  const queue = new KeyQueue();
  queue.pushAll([1, 2, 3]);
  queue.take();
  queue.clear();
  assert.equal(queue.size, 0);
  assert.equal(queue.take(), -1);
  queue.push(4);
  queue.close();
  assert.equal(queue.size, 0, 'the end drops what was queued');
  queue.pushAll([5, 6]);
  assert.equal(queue.size, 0, 'no key counts after the end');
  queue.open();
  queue.push(7);
  assert.deepEqual([queue.take(), queue.take()], [7, -1], 'a new run takes keys again');
});

// Until the queue has no task due that turns text into keys.
async function drained(queue) {
  while (queue.feeding) await new Promise((resolve) => { setTimeout(resolve, 0); });
}

// Each call of onQueued with the keys it brought and whether it came in a
// task of its own (after the microtasks of the one before).
function watchSlices(queue) {
  const slices = [];
  let task = 0;
  let sameTask = false;
  let size = 0;
  queue.onQueued = () => {
    if (!sameTask) {
      task += 1;
      sameTask = true;
      queueMicrotask(() => { sameTask = false; });
    }
    slices.push({ task, keys: queue.size - size });
    size = queue.size;
  };
  return slices;
}

const takeAll = (queue) => {
  const taken = [];
  for (let key = queue.take(); key !== -1; key = queue.take()) taken.push(key);
  return taken;
};

const A = 'A'.codePointAt(0);
const TEXTS = [
  { name: 'digits', text: '7'.repeat(100000) },
  { name: 'lines ending CR LF', text: '1\r\n2\r\n3\r\n4\r\n'.repeat(9000) },
  // A character beyond the Basic Multilingual Plane at every slice's end,
  // whichever the slice's length: a slice that split its pair would give
  // two keys of half a character.
  { name: 'characters of two code units', text: `x${'\u{1f600}'.repeat(30000)}` },
  { name: 'a slice\'s length exactly', text: 'ab'.repeat(TEXT_SLICE) },
];

test('a long text joins in slices, each in a task of its own; keys after it stay after it', async () => {
  for (const { name, text } of TEXTS) {
    const queue = new KeyQueue();
    const slices = watchSlices(queue);
    queue.push(pageEntry(0x04, 0, A)); // a key typed before the text
    queue.pushText(text);
    queue.push(ENTER); // a key typed while the text goes in
    queue.pushText('12');
    assert.ok(queue.size > 1 && queue.size <= 1 + TEXT_SLICE,
      `${name}: the first slice at once, no more (${queue.size} keys)`);
    await drained(queue);
    const expected = [pageEntry(0x04, 0, A), ...keysOfText(text), ENTER, ...keysOfText('12')];
    assert.deepEqual(takeAll(queue), expected, `${name}: every key, in order`);
    const wanted = Math.ceil(text.length / TEXT_SLICE);
    const tasks = new Set(slices.map((slice) => slice.task));
    assert.ok(tasks.size >= wanted, `${name}: ${tasks.size} tasks, ${wanted} slices at least`);
    assert.equal(tasks.size, slices.length - 1, `${name}: one slice a task (the first key apart)`);
    for (const slice of slices) {
      assert.ok(slice.keys <= TEXT_SLICE + 1, `${name}: a slice of ${slice.keys} keys`);
    }
  }
});

test('a text still coming is dropped by a clear and by the end', async () => {
  const queue = new KeyQueue();
  queue.pushText('7'.repeat(10 * TEXT_SLICE));
  queue.clear();
  queue.pushText('12');
  await drained(queue);
  assert.deepEqual(takeAll(queue), keysOfText('12'), 'only the text after the clear');
  queue.pushText('7'.repeat(10 * TEXT_SLICE));
  queue.close();
  await drained(queue);
  assert.equal(queue.size, 0, 'nothing after the end');
  queue.open();
  queue.pushText('3');
  assert.deepEqual(takeAll(queue), keysOfText('3'), 'a new run takes text again');
});
