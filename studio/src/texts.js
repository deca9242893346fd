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

// trajecta's message without the command line's hint to its --help.
export function inPageWords(message) {
  return message.replace(/\n?Подробнее: trajecta --help\n?$/, '').replace(/\n$/, '');
}

// A block as the notes name it: "строка L, кадр Nk".
function blockName(b, line = 'строка') {
  return `${line} ${b.line}` + (b.n == null ? '' : `, кадр N${b.n}`);
}

export const t = {
  play: '▶',
  speed: 'кадров/с',
  pause: '❚❚',
  untitled: 'ПРОГРАММА.UP',
  draftFound: (name, when, size) =>
    `Найден несохранённый текст программы ${name} (${when}, ${size.toLocaleString('ru-RU')} знаков).`,
  // After a save that went through a download: the browser names the file.
  downloaded: (name) => `Браузер загрузил программу в папку загрузок как ${name} (или под именем, которое он дал,` +
    ' если такой файл там уже есть); сам файл программы не изменён, текст остаётся изменённым',
  // Asked before unsaved text is replaced.
  replaceUnsaved: (name) => `Текст программы ${name} изменён и не сохранён. Сохранить его?`,
  exportRefused: (ch, line, column) =>
    `Экспорт не выполнен: символа «${ch}» нет в кодовой странице 866 (строка ${line}, столбец ${column})`,
  // After a save or an export.
  saved: (name) => `Записан файл ${name}`,
  notCp866: (ch, line, column) =>
    `Файл не записан: символа «${ch}» нет в кодовой странице 866 (строка ${line}, столбец ${column})`,
  block: (b, count, line) => `кадр ${b + 1} из ${count}, строка ${line}`,
  noteLine: (n) => `строка ${n.line}` + (n.n == null || n.n < 0 ? '' : `, кадр N${n.n}`) + `: ${n.text}`,
  omission: (o) => `кадр N${o.n}: ${o.reason}`,
  more: (k) => `… и ещё ${k}`,
  moreOnLine: (line, k) => `строка ${line}: … и ещё ${k.toLocaleString('ru-RU')} замечаний этой строки`,
  cutLine: (k) => ` … строка показана не вся: ещё ${k.toLocaleString('ru-RU')} знаков`,
  unsaved: 'изменён',
  // The compare mode's, in the report's words.
  comparedWith: (saved, name) => (saved ? `с версией ${name}, как она открыта или сохранена` : `с файлом ${name}`),
  parted: (b) => `пути расходятся: ${blockName(b)}`,
  shift: (from, to, [x, y, z]) => `от ${blockName(from, 'строки')}, ${to ? 'до ' + blockName(to, 'строки') : 'до конца'}` +
    `: сдвинут на X${x.toFixed(2)} Y${y.toFixed(2)} Z${z.toFixed(2)}`,
  meets: (b) => `${blockName(b)}: сходится снова`,
  samePaths: 'пути одинаковы',
  noteGained: (n) => 'замечание появилось: ' + t.noteLine(n),
  noteLost: (n) => 'замечание исчезло: ' + t.noteLine(n),
  nothingMoved: 'пути одинаковы: изменения ничего не сдвигают',
  noDraft: 'Черновик не сохранён в браузере (мало места в хранилище): сохраните программу',
  helpText: [
    ['Ctrl+O', 'открыть программу (или перетащите файл на страницу); клавиши действуют при любой раскладке'],
    ['Ctrl+S', 'сохранить программу в кодовой странице 866'],
    ['Ctrl+Z, Ctrl+Y / Ctrl+Shift+Z', 'отменить, повторить'],
    ['Ctrl+F', 'найти и заменить'],
    ['Ctrl+K', 'сравнить с сохранённой версией (или с файлом) и снова выключить сравнение'],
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
