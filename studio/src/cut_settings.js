// The cut's settings as the page keeps them and as the engine takes them:
// a diameter for every tool not named, each named tool's diameter and
// corner radius, the stock and the grid's cell (empty: as trajecta takes
// them), and whether to cut at all.

export const cutDefaults = { cut: false, diameter: '10', tools: {}, stock: '', resolution: '' };

const text = (v, otherwise) => (typeof v === 'string' ? v.trim() : otherwise);

// The kept settings read back, anything that is not one of them left out.
export function readCut(kept = {}) {
  const tools = {};
  if (kept.tools && typeof kept.tools === 'object') {
    for (const [tool, v] of Object.entries(kept.tools)) {
      if (!/^\d+$/.test(tool) || !v || typeof v.diameter !== 'string') continue;
      tools[tool] = { diameter: v.diameter.trim(), cornerRadius: text(v.cornerRadius, '') };
    }
  }
  return {
    cut: kept.cut === true,
    diameter: text(kept.diameter, cutDefaults.diameter),
    tools,
    stock: text(kept.stock, ''),
    resolution: text(kept.resolution, ''),
  };
}

// The tools as trajecta's -t: the diameter of those not named first,
// then T=D or T=D/R of each named one whose diameter is given.
export function toolsOption(cut) {
  const named = Object.keys(cut.tools).map(Number).sort((a, b) => a - b).flatMap((tool) => {
    const { diameter, cornerRadius } = cut.tools[tool];
    if (diameter === '') return [];
    const r = cornerRadius === '' || Number(cornerRadius) === 0 ? '' : '/' + cornerRadius;
    return [`${tool}=${diameter}${r}`];
  });
  return [cut.diameter, ...named].filter((s) => s !== '').join(',');
}

// The engine's options of the cut: none where it is off.
export function cutOptions(cut) {
  if (!cut.cut) return {};
  const options = { tools: toolsOption(cut) };
  if (cut.stock !== '') options.stock = cut.stock;
  if (cut.resolution !== '') options.resolution = Number(cut.resolution);
  return options;
}

// The same as trajecta's command-line words.
export function cutArguments(cut) {
  const o = cutOptions(cut);
  const args = [];
  if (o.tools) args.push('-t', o.tools);
  if (o.stock) args.push('--stock', o.stock);
  if (o.resolution !== undefined) args.push('--resolution', String(o.resolution));
  return args;
}

// Tool `tool`'s diameter and corner radius as set: its own, else the
// diameter of the tools not named with a flat end.
export function toolOf(cut, tool) {
  const own = cut.tools[String(tool)];
  return own ? { ...own } : { diameter: cut.diameter, cornerRadius: '0' };
}
