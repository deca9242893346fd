// The names trajecta gives a program's outputs: the part after the file
// name's last dot replaced by the format's extension, or the extension
// added to a name without a dot.
export function outputName(name, extension) {
  const base = name.slice(name.lastIndexOf('/') + 1);
  const dot = base.lastIndexOf('.');
  return (dot >= 0 ? base.slice(0, dot + 1) : base + '.') + extension;
}
