// Reads one value of a save file's INI text (`[section]` lines, then `key=value` lines), as the
// game writes them; null when the text, the section or the key is missing.
export function readIni(text, section, key) {
  if (typeof text !== 'string') return null;
  let current = null;
  for (const raw of text.split(/\r?\n/)) {
    const line = raw.trim();
    const header = /^\[(.*)\]$/.exec(line);
    if (header) {
      current = header[1];
      continue;
    }
    const equals = line.indexOf('=');
    if (current === section && equals > 0 && line.slice(0, equals).trim() === key) return line.slice(equals + 1).trim();
  }
  return null;
}
