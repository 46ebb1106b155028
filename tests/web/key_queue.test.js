// The page's queue of keys, in Node's test runner: a paste queues many
// thousands at once, and the program takes them one at a time, in order.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { KeyQueue } from '../../platform/web/site/keyinput.js';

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
