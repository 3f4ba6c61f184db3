// Runs every (pattern, subject) case of a JSON table through the script engine's RegExp (no
// flags, exec once) and writes one line per case for the C++ side to compare:
//   <pattern hex> <subject hex> error
//   <pattern hex> <subject hex> nomatch
//   <pattern hex> <subject hex> match <byte index> <match hex> <group hex or -> ...
// Text is written as hex of its UTF-8 bytes ("=" when empty) and indexes are UTF-8 byte offsets,
// so that the comparison needs no JSON or UTF-16 on the C++ side. The first line is
// "cases <count>".
'use strict';
const fs = require('fs');

const [casesPath, outPath] = process.argv.slice(2);
const cases = JSON.parse(fs.readFileSync(casesPath, 'utf8'));
const hex = (text) => Buffer.from(text, 'utf8').toString('hex');
const lines = [`cases ${cases.length}`];
for (const [pattern, subject] of cases) {
  const head = `${hex(pattern) || '='} ${hex(subject) || '='}`;
  let regex;
  try {
    regex = new RegExp(pattern);
  } catch (e) {
    lines.push(`${head} error`);
    continue;
  }
  const match = regex.exec(subject);
  if (match === null) {
    lines.push(`${head} nomatch`);
    continue;
  }
  const index = Buffer.byteLength(subject.slice(0, match.index), 'utf8');
  const groups = match.slice(1).map((g) => (g === undefined ? '-' : hex(g)));
  // Empty text is written as "=" so that every field is non-empty.
  const fields = [index, hex(match[0]) || '=', ...groups.map((g) => g || '=')];
  lines.push(`${head} match ${fields.join(' ')}`);
}
fs.writeFileSync(outPath, lines.join('\n') + '\n');
