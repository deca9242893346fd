// The page's texts, in Russian as the rest of trajecta.

export const phrases = {
  'Find': 'Найти',
  'Replace': 'Заменить',
  'next': 'далее',
  'previous': 'назад',
  'all': 'все',
  'match case': 'с учётом регистра',
  'regexp': 'рег. выражение',
  'by word': 'целое слово',
  'replace': 'заменить',
  'replace all': 'заменить все',
  'close': 'закрыть',
  'current match': 'текущее совпадение',
  'replaced $ matches': 'заменено совпадений: $',
  'replaced match on line $': 'заменено в строке $',
  'on line': 'в строке',
  'Go to line': 'Перейти к строке',
  'go': 'перейти',
};

export const t = {
  play: '▶',
  pause: '❚❚',
  untitled: 'ПРОГРАММА.UP',
  draftFound: (name, when) => `Найден несохранённый текст программы ${name} (${when}).`,
  // After a save or an export.
  saved: (name) => `Записан файл ${name}`,
  notCp866: (ch, line, column) =>
    `Файл не записан: символа «${ch}» нет в кодовой странице 866 (строка ${line}, столбец ${column})`,
  block: (b, count, line) => `кадр ${b + 1} из ${count}, строка ${line}`,
  noteLine: (n) => `строка ${n.line}` + (n.n == null || n.n < 0 ? '' : `, кадр N${n.n}`) + `: ${n.text}`,
  omission: (o) => `кадр N${o.n}: ${o.reason}`,
  more: (k) => `… и ещё ${k}`,
  unsaved: 'изменён',
  helpText: [
    ['Ctrl+O', 'открыть программу (или перетащите файл на страницу)'],
    ['Ctrl+S', 'сохранить программу в кодовой странице 866'],
    ['Ctrl+Z, Ctrl+Y / Ctrl+Shift+Z', 'отменить, повторить'],
    ['Ctrl+F', 'найти и заменить'],
    ['Ctrl+Alt+G', 'перейти к строке'],
    ['Ctrl+V', 'вставить текст (и в пустой редактор: новая программа)'],
    ['F1', 'эта справка'],
    ['колесо мыши', 'масштаб вокруг указателя'],
    ['перетаскивание', 'сдвиг вида'],
    ['щелчок по чертежу', 'курсор на кадр элемента'],
    ['двойной щелчок', 'весь чертёж'],
    ['← → (на ползунке)', 'шаг по кадрам'],
  ],
};
