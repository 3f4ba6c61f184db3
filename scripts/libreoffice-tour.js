// LibreOffice Writer's part of the demo tour, on the virtual display the run command started:
// selects the words of the open document, opens Writer's context menu on them (the keyboard's
// context-menu key), takes its picture with the add-in's entry in it, chooses the entry and takes
// a picture of the platform browser once it shows the search page for those words.
//   node scripts/libreoffice-tour.js DISPLAY SCREENSHOT_FOLDER WORDS
// Needs xdotool and ImageMagick's import. Every wait is bounded; a failing step is named.
'use strict';
const { execFileSync } = require('child_process');
const path = require('path');

const [display, folder, words] = process.argv.slice(2);
const environment = { ...process.env, DISPLAY: display };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function x(program, args) {
  return execFileSync(program, args, { env: environment, encoding: 'utf8',
                                       stdio: ['ignore', 'pipe', 'ignore'] });
}

// The visible windows whose title matches `title` (a regular expression of xdotool's).
function windows(title) {
  try {
    return x('xdotool', ['search', '--onlyvisible', '--name', title]).split('\n').filter(Boolean);
  } catch {
    return [];  // xdotool answers 1 when nothing matches
  }
}

async function waitForWindow(title, seconds, step) {
  for (let waited = 0; waited < seconds * 10; ++waited) {
    const found = windows(title);
    if (found.length > 0) return found[0];
    await sleep(100);
  }
  throw new Error(`${step}: no window titled /${title}/ within ${seconds} s`);
}

function screenshot(name) {
  const file = path.join(folder, `${name}.png`);
  x('import', ['-window', 'root', file]);
  console.log(`  ${file}`);
}

async function main() {
  console.log('LibreOffice Writer with the add-in:');
  const writer = await waitForWindow('LibreOffice Writer', 90, 'Writer opens the document');
  x('xdotool', ['windowfocus', '--sync', writer]);
  // Writer takes keys once it has laid out the document.
  await sleep(2000);
  x('xdotool', ['key', 'ctrl+a']);
  await sleep(500);
  x('xdotool', ['key', 'shift+F10']);
  await sleep(1500);
  screenshot('libreoffice-context-menu');
  // The add-in's entry ends the menu: Up from the top wraps round to it.
  x('xdotool', ['key', 'Up', 'Return']);
  const title = `${words} - Trevant search`;
  const browser = await waitForWindow(title, 60, 'the entry opens the search in the browser');
  x('xdotool', ['windowfocus', '--sync', browser]);
  await sleep(1500);
  screenshot('libreoffice-search-page');
}

main().catch((error) => {
  console.error(`libreoffice tour: ${error.message}`);
  process.exit(1);
});
