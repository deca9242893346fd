// Between the text and the drawing: the block at a place of the text, and
// the elements of a block, from the engine's tables (blocks in reading
// order, elements in drawing order, so both sorted by block).

// The index of the block that the place (line from 1, column from 0) falls
// in: the last block starting at or before it; -1 before the first.
export function blockAt(blocks, line, column) {
  let lo = 0;
  let hi = blocks.count;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    const l = blocks.line[mid];
    if (l < line || (l === line && blocks.column[mid] <= column)) lo = mid + 1;
    else hi = mid;
  }
  return lo - 1;
}

// [first, end) of the elements of block `b`.
export function elementsOf(elements, b) {
  const block = elements.block;
  const lower = (value) => {
    let lo = 0;
    let hi = elements.count;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (block[mid] < value) lo = mid + 1;
      else hi = mid;
    }
    return lo;
  };
  return [lower(b), lower(b + 1)];
}
