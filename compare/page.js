// The comparison's page: each path's check box, and a difference lit in
// the list, the view and the texts at once when any of them is clicked.
(function () {
  'use strict';
  for (const [box, hidden] of [['show-old', 'hide-old'], ['show-new', 'hide-new']]) {
    const input = document.getElementById(box);
    if (!input) continue;
    const apply = () => document.body.classList.toggle(hidden, !input.checked);
    input.addEventListener('change', apply);
    apply();
  }
  // Every element of difference k carries data-d="k".
  const light = (k) => {
    for (const e of document.querySelectorAll('.lit')) e.classList.remove('lit');
    for (const e of document.querySelectorAll('[data-d="' + k + '"]')) e.classList.add('lit');
  };
  document.addEventListener('click', (event) => {
    const at = event.target.closest('[data-d]');
    if (at) light(at.getAttribute('data-d'));
  });
  const fromHash = () => {
    const m = /^#[dmt](\d+)$/.exec(location.hash);
    if (m) light(m[1]);
  };
  window.addEventListener('hashchange', fromHash);
  fromHash();
})();
