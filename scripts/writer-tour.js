// The word processor's part of the demo tour: selects two words of the note in ostrin-writer,
// opens the right-click menu with the add-in's search on it, takes its picture and searches, then
// checks that the browser the add-in started shows the search page for those words.
//   node scripts/writer-tour.js SOCKET SCREENSHOT_FOLDER DEVTOOLS_PORT
// The browser the add-in starts cannot be given an automation socket; it inherits the debugging
// port from the writer's environment instead, and its page list there tells what it shows.
// The picture of that page comes over the port's WebSocket (devtools-socket.js).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const devtools = require('./devtools-socket.js');
const { sleep, poll, connect, session, tourSteps } = require('./demo-tour.js');

const [socketPath, folder, devtoolsPort] = process.argv.slice(2);
const selection = 'green tea';
const searchAddress = `/search?q=${selection.replace(/ /g, '+')}`;
const searchTitle = `${selection} - Trevant search`;

// The pages the started browser shows, from its debugging port; null while nothing answers.
function browserPages() {
  return new Promise((resolve) => {
    const request = http.get({ host: '127.0.0.1', port: Number(devtoolsPort), path: '/json/list',
                               timeout: 2000 }, (response) => {
      let body = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => {
        try {
          resolve(JSON.parse(body));
        } catch {
          resolve(null);
        }
      });
    });
    request.on('timeout', () => request.destroy());
    request.on('error', () => resolve(null));
  });
}

// Writes a PNG of what the page at `webSocketUrl` shows (its page area, without the window).
async function pagePicture(webSocketUrl, file, ms) {
  const answer = await devtools.request(
    webSocketUrl, { id: 1, method: 'Page.captureScreenshot', params: { format: 'png' } },
    (message) => message.id === 1, ms);
  if (!answer.result) throw new Error(`no picture: ${JSON.stringify(answer.error)}`);
  fs.writeFileSync(file, Buffer.from(answer.result.data, 'base64'));
}

async function writerTour() {
  const { step, fail } = tourSteps('writer');
  const shots = [];
  try {
    const send = session(await connect(socketPath, 'the writer', 60000), 'the writer');
    const must = async (command, ms) => {
      console.error(`tour: ${command}`);
      const reply = await send(command, ms);
      if (!reply.startsWith('ok')) throw new Error(`${command}: ${reply}`);
      return reply.slice(3);
    };

    await step('the add-in\'s search in the writer\'s right-click menu', async () => {
      await must('title');
      const selected = await must('select 7 9');
      if (selected !== selection) throw new Error(`the selection is "${selected}"`);
      await must('rclick 60 14');
      await sleep(300);
      const items = (await must('menu')).split(' | ');
      if (!items.includes('Trevant Glimmet')) {
        throw new Error(`the menu has no "Trevant Glimmet": ${items.join(', ')}`);
      }
      const file = path.join(folder, 'writer-menu.png');
      await must(`screenshot ${file}`);
      shots.push(file);
    });

    await step('the add-in\'s search chosen', async () => {
      await must('menu Trevant Glimmet');
      await must('quit');
    });

    await step('the search page in the browser the add-in started', async () => {
      const page = await poll(`no browser showed "${searchTitle}"`, 60000, async () => {
        const pages = (await browserPages()) || [];
        return pages.find((entry) => entry.type === 'page' && entry.title === searchTitle &&
                                     entry.url.endsWith(searchAddress));
      }, 250);
      console.error(`tour: the add-in's browser shows "${page.title}" from ${page.url}`);
      const file = path.join(folder, 'writer-search-page.png');
      await pagePicture(page.webSocketDebuggerUrl, file, 15000);
      shots.push(file);
    });
  } catch (error) {
    fail(error);
  }
  for (const file of shots) console.log(file);
}

writerTour().then(() => process.exit(0));
