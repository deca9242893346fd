// The cut's panel: whether to cut, the stock and the grid's cell (empty:
// as trajecta takes them), the diameter of the tools not named, and a row
// for each tool the program uses (as the last cut found them) with its
// diameter and corner radius. It reads the state; an edit goes through
// `act.setCut(cut)`, the settings' whole cut section anew.
import { toolOf } from './cut_settings.js';

export function createToolsPanel($, store, act) {
  const edited = (change) => act.setCut({ ...store.state.settings.cut, ...change });
  const fields = { stock: 'stock', resolution: 'resolution', 'tool-default': 'diameter' };

  function showSettings(cut) {
    $('cut-on').checked = cut.cut;
    for (const [id, key] of Object.entries(fields)) if ($(id).value !== cut[key]) $(id).value = cut[key];
    document.body.classList.toggle('cutting', cut.cut);
    $('export-stl').disabled = !cut.cut;
  }

  $('cut-on').addEventListener('change', () => edited({ cut: $('cut-on').checked }));
  for (const [id, key] of Object.entries(fields)) {
    $(id).addEventListener('change', () => edited({ [key]: $(id).value.trim() }));
  }

  // The rows of the tools the last cut used, kept while they are the same.
  function showTools(state) {
    const rows = $('tool-rows');
    const used = state.result?.cut ? state.result.cut.tools.map((t) => t.tool) : null;
    if (used) rows.dataset.tools = used.join(',');
    const tools = (rows.dataset.tools || '').split(',').filter((s) => s !== '').map(Number);
    if (rows.dataset.shown !== rows.dataset.tools) {
      rows.dataset.shown = rows.dataset.tools || '';
      rows.textContent = '';
      for (const tool of tools) rows.append(toolRow(tool));
    }
    for (const row of rows.children) {
      const { diameter, cornerRadius } = toolOf(state.settings.cut, row.dataset.tool);
      const [d, r] = row.querySelectorAll('input');
      if (document.activeElement !== d && d.value !== diameter) d.value = diameter;
      if (document.activeElement !== r && r.value !== cornerRadius) r.value = cornerRadius;
    }
  }

  function toolRow(tool) {
    const row = document.createElement('div');
    row.className = 'row';
    row.dataset.tool = String(tool);
    const name = document.createElement('span');
    name.textContent = 'T' + tool;
    const inputs = ['diameter', 'corner'].map((what) => {
      const input = document.createElement('input');
      input.size = 6;
      input.spellcheck = false;
      input.className = what;
      input.setAttribute('aria-label', `T${tool}: ${what === 'diameter' ? 'диаметр' : 'радиус угла'}`);
      return input;
    });
    const changed = () => {
      const tools = { ...store.state.settings.cut.tools,
        [tool]: { diameter: inputs[0].value.trim(), cornerRadius: inputs[1].value.trim() } };
      edited({ tools });
    };
    for (const input of inputs) input.addEventListener('change', changed);
    row.append(name, ...inputs);
    return row;
  }

  showSettings(store.state.settings.cut);
  store.listen((state, changed) => {
    if (changed.has('document.opened')) $('tool-rows').dataset.tools = '';
    if (changed.has('settings.cut')) showSettings(state.settings.cut);
    if (changed.has('settings.cut') || changed.has('result')) showTools(state);
  });
}
