// The coins lying on the battle map, found as a player finds them: by their gold on the canvas
// (assets/sprites/Sr_Altin_25_*.svg, a 30 px disc of #ffc934 to #fff1b0). The canvas's pixels are
// read in the page over the map between the HUD's top band and the pad panel, gold pixels are
// counted in cells of 16 px, and each group of touching cells with enough gold is one coin, found
// at the centre of its gold, in the 1920 x 1080 display space.

// Runs in the page.
function findCoins({ top, bottom, cell, least }) {
  const canvas = document.getElementById('game');
  const context = canvas.getContext('2d');
  const width = canvas.width;
  const pixels = context.getImageData(0, top, width, bottom - top).data;
  const columns = Math.ceil(width / cell),
    rows = Math.ceil((bottom - top) / cell);
  const count = new Uint32Array(columns * rows),
    sumX = new Float64Array(columns * rows),
    sumY = new Float64Array(columns * rows);
  for (let y = 0; y < bottom - top; ++y)
    for (let x = 0; x < width; ++x) {
      const i = 4 * (y * width + x);
      const r = pixels[i],
        g = pixels[i + 1],
        b = pixels[i + 2];
      if (r < 225 || g < 170 || g > 245 || b > 140 || r - b < 120) continue; // not the coin's gold
      const c = Math.floor(y / cell) * columns + Math.floor(x / cell);
      ++count[c];
      sumX[c] += x;
      sumY[c] += y;
    }
  const seen = new Uint8Array(columns * rows);
  const coins = [];
  for (let start = 0; start < columns * rows; ++start) {
    if (seen[start] || count[start] < least / 4) continue;
    let n = 0,
      sx = 0,
      sy = 0;
    const stack = [start];
    seen[start] = 1;
    while (stack.length) {
      const c = stack.pop();
      n += count[c];
      sx += sumX[c];
      sy += sumY[c];
      const cx = c % columns,
        cy = Math.floor(c / columns);
      for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
        const nx = cx + dx,
          ny = cy + dy;
        const k = ny * columns + nx;
        if (nx < 0 || ny < 0 || nx >= columns || ny >= rows || seen[k] || count[k] < least / 4) continue;
        seen[k] = 1;
        stack.push(k);
      }
    }
    if (n >= least) coins.push([sx / n, top + sy / n]);
  }
  return coins;
}

// Below the HUD's top band (the gold indicator and its coin) and above the pad panel.
const kArea = { top: 150, bottom: 860, cell: 16, least: 120 };

export function coinsInSight(phone) {
  return phone.page.evaluate(findCoins, kArea);
}
