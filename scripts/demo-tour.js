// The scripted tour of scripts/demo.sh: drives the browser through its automation socket (one
// command per line, one reply line each) as a person would, and writes a screenshot per step.
//   node scripts/demo-tour.js SOCKET SCREENSHOT_FOLDER TOOLBAR_DATA_FOLDER
// scripts/writer-tour.js takes the session helpers from here.
'use strict';
const fs = require('fs');
const net = require('net');
const path = require('path');

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Asks `check` every `every` ms until it answers something truthy, which is returned; throws
// `what` once `ms` have gone by.
async function poll(what, ms, check, every = 200) {
  const until = Date.now() + ms;
  for (;;) {
    const answer = await check();
    if (answer) return answer;
    if (Date.now() > until) throw new Error(`${what} (waited ${Math.round(ms / 1000)} s)`);
    await sleep(every);
  }
}

function connect(socketPath, what, ms) {
  return poll(`${what} did not open its automation socket`, ms, () => new Promise((resolve) => {
    const client = net.createConnection(socketPath);
    client.once('connect', () => resolve(client));
    client.once('error', () => resolve(null));
  }), 100);
}

// A line session on a connected socket: `send(command)` resolves to the reply line. A reply that
// does not come within `ms` resolves to an error line, so that no step can hang.
function session(client, what) {
  let buffer = '';
  const waiting = [];
  client.on('data', (data) => {
    buffer += data;
    let end;
    while ((end = buffer.indexOf('\n')) >= 0) {
      const line = buffer.slice(0, end);
      buffer = buffer.slice(end + 1);
      const next = waiting.shift();
      if (next) next(line);
    }
  });
  let closed = false;
  client.on('close', () => {
    closed = true;
    for (const next of waiting.splice(0)) next(`error ${what} closed the connection`);
  });
  client.on('error', () => {});
  return (command, ms = 60000) => new Promise((resolve) => {
    if (closed) return resolve(`error ${what} closed the connection`);
    const timer = setTimeout(() => resolve(`error no reply within ${ms / 1000} s`), ms);
    waiting.push((line) => {
      clearTimeout(timer);
      resolve(line);
    });
    client.write(command + '\n');
  });
}

// Runs the named steps of a tour in order; a failing step ends the tour with its name.
function tourSteps(what) {
  let current = 'starting';
  return {
    step: async (name, body) => {
      current = name;
      console.error(`tour: -- ${name}`);
      await body();
    },
    fail: (error) => {
      console.error(`tour: the ${what} step "${current}" failed: ${error.message}`);
      process.exit(1);
    },
  };
}

async function browserTour(socketPath, folder, dataFolder) {
  const { step, fail } = tourSteps('browser');
  const shots = [];
  try {
    const send = session(await connect(socketPath, 'the browser', 60000), 'the browser');
    const must = async (command, ms) => {
      console.error(`tour: ${command}`);
      const reply = await send(command, ms);
      if (!reply.startsWith('ok')) throw new Error(`${command}: ${reply}`);
      return reply.slice(3);
    };
    const shot = async (name, command = 'screenshot') => {
      const file = path.join(folder, name);
      await must(`${command} ${file}`);
      shots.push(file);
    };
    // The items of the open menu, from the answer to a name that no item has.
    const menuItems = async () => {
      const reply = await send('menu \u0001');
      const list = reply.split(' in: ')[1] || '';
      return list.split(', ').filter((item) => item.trim() !== '');
    };
    // The toolbar's buttons by the captions the Trevant brand gives them.
    const button = async (text) => (await must(`toolbar-button ${text}`)).split(' ').map(Number);
    const hasButton = async (text) => (await send(`toolbar-button ${text}`)).startsWith('ok');
    const openAddress = async (address) => {
      await must(`click ${await must('widget AddressBar')}`);
      await must('key Ctrl+A');
      await must(`type ${address}`);
      await must('key Return');
    };

    await step('the start page with the toolbar', async () => {
      await must('wait-title Trevant 30000', 35000);
      await must('wait-ready 20000', 25000);
      await shot('01-start-page-with-toolbar.png');
    });

    await step('the logo menu and its home item', async () => {
      const [logoX, logoY] = await button('Trevant');
      await must(`press ${logoX} ${logoY}`);
      await sleep(300);
      await shot('02-logo-menu.png');
      const logoItems = await menuItems();
      const address = logoItems.find((item) => /home/i.test(item)) || logoItems[0];
      await must(`menu ${address}`);
      await must('wait-ready 20000', 25000);
      await shot('03-logo-menu-item-opened.png');
    });

    let picked = '';
    await step('the engine menu and another engine', async () => {
      const [engineX, engineY] = await button('Web');
      await must(`press ${engineX} ${engineY}`);
      await sleep(300);
      await shot('04-engine-menu.png');
      const engines = await menuItems();
      picked = engines.find((item) => item.trim() !== 'Web') || engines[0];
      await must(`menu ${picked}`);
      await sleep(300);
      await shot('05-engine-picked.png');
    });

    // The download worker fetches the brand's feeds in the background; the ticker shows the
    // selected feed's headlines once its page has been made from them.
    await step('the ticker with the demo feeds\' headlines', async () => {
      const ticker = path.join(dataFolder, 'ticker.htm');
      await poll('the ticker page got no headlines from the demo feeds', 60000, () => {
        try {
          return fs.readFileSync(ticker, 'utf8').includes('class="headline"');
        } catch {
          return false;
        }
      }, 250);
      await openAddress('http://127.0.0.1:8631/home');
      await must('wait-ready 20000', 25000);
      // The toolbar is wider than the window; its end lies beyond the edge once word buttons
      // come, so the ticker comes before the search.
      const width = Number((await must('bands')).split(' ')[4]);
      await poll('the ticker\'s button stays beyond the window\'s edge', 10000, async () => {
        const arrow = await send('toolbar-arrow My News');
        return arrow.startsWith('ok ') && Number(arrow.split(' ')[1]) < width;
      }, 200);
      await sleep(1500);  // the ticker's control paints its page
      await shot('06-ticker-headlines.png');
    });

    await step('the My Content page from the ticker\'s menu', async () => {
      await must(`press ${await must('toolbar-arrow My News')}`);
      await sleep(300);
      await shot('07-ticker-menu.png');
      await must('menu My Content page');
      await must('wait-url mycontent.html 30000', 35000);
      await must('wait-ready 30000', 35000);
      await sleep(1000);
      await shot('08-my-content-page.png');
    });

    // Back on the web engine, a typed query: its words get buttons of their own on the result
    // page, and the highlight button paints them there.
    const query = 'glass frogs';
    const words = query.split(' ');
    await step('a search with the word buttons', async () => {
      const [engineX, engineY] = await button(picked.trim());
      await must(`press ${engineX} ${engineY}`);
      await sleep(300);
      const web = (await menuItems()).find((item) => item.trim() === 'Web');
      if (!web) throw new Error('the engine menu offers no Web engine');
      await must(`menu ${web}`);
      await must(`click ${await must('widget SearchField13000')}`);
      await must('key Ctrl+A');
      await must(`type ${query}`);
      await must('key Return');
      await must(`wait-url /search?q=${words.join('+')} 20000`, 25000);
      await must(`wait-title ${query} - Trevant search 20000`, 25000);
      await must('wait-ready 20000', 25000);
      // The buttons follow the navigation's completion, which may trail the title a little.
      for (const word of words) {
        await poll(`no word button "${word}" came`, 10000, () => hasButton(word), 100);
      }
      await shot('09-search-word-buttons.png');
    });

    await step('the search words highlighted', async () => {
      // A word button finds the word's next place in the page, the highlight button paints all.
      await must(`click ${(await button(words[1])).join(' ')}`);
      await must(`click ${(await button('Highlight')).join(' ')}`);
      await sleep(500);
      await shot('10-search-words-highlighted.png');
    });

    // An RDF feed, which the engine alone would only save: the browser shows its text at its
    // own address, and the toolbar offers to add it.
    await step('an RDF feed shown as its text and offered', async () => {
      await openAddress('http://127.0.0.1:8631/feeds/science.rdf');
      await must('wait-url /feeds/science.rdf 20000', 25000);
      await must('wait-modal 20000', 25000);
      const title = await must('modal');
      if (!/New Content Found/.test(title)) throw new Error(`the open dialog is "${title}"`);
      const text = await must('page-text');
      if (!text.includes('rdf:RDF')) throw new Error(`the page shows "${text.slice(0, 80)}"`);
      await shot('11-rdf-feed-as-text.png');
      await shot('12-rdf-feed-offered.png', 'screenshot-modal');
      await must('modal-click No');
      await poll('the offer did not close', 5000,
                 async () => (await send('modal')) === 'ok none', 100);
    });

    const refused = 'Not an address, and no search page is set';
    await step('words in the address bar before a search is set', async () => {
      await openAddress('tree frogs');
      await must(`wait-status ${refused} 5000`);
      await sleep(500);  // the message stays until the next status change
      const status = await must('status');
      if (status !== refused) throw new Error(`the status bar says "${status}"`);
      await shot('13-address-bar-without-search.png');
    });

    const makeTrevantYour = async (item) => {
      await must(`press ${(await button('Trevant')).join(' ')}`);
      await sleep(300);
      await must('menu Make Trevant your...');
      await poll(`the submenu offers no "${item}"`, 5000,
                 async () => (await send(`menu ${item}`)).startsWith('ok'), 100);
    };

    await step('the address-bar search, set from the logo menu', async () => {
      await makeTrevantYour('Address bar search');
      await openAddress('tree frogs');
      await must('wait-url /search?q=tree+frogs 20000', 25000);
      await must('wait-title tree frogs - Trevant search 20000', 25000);
      await must('wait-ready 20000', 25000);
      await shot('14-address-bar-search.png');
    });

    await step('the search pane, set from the logo menu and opened with its button', async () => {
      await makeTrevantYour('Search pane');
      await must('wait-modal 20000', 25000);
      await shot('15-search-pane-set.png', 'screenshot-modal');
      await must('key Return');
      await poll('the message did not close', 5000,
                 async () => (await send('modal')) === 'ok none', 100);
      await must(`click ${await must('widget SearchButton')}`);
      await must('widget SearchPaneView');
      await sleep(2000);  // the pane's page loads and takes the keys
      await must('type horned frogs');
      await must('key Return');
      await must('wait-url /search?q=horned+frogs 20000', 25000);
      await must('wait-ready 20000', 25000);
      await shot('16-search-pane.png');
    });

    await step('the find bar on the results', async () => {
      await must(`click ${await must('widget AddressBar')}`);
      await must('key Ctrl+E');  // the pane goes again
      await must('key Ctrl+F');
      await must('type frogs');
      await sleep(500);
      await shot('17-find-bar.png');
      await must('key Escape');
    });

    // The demo service's popup page opens windows while loading and after two seconds; the
    // blocker refuses them, introduces itself at its first block and counts them on its button.
    await step('the popup blocker after the popup page', async () => {
      await openAddress('http://127.0.0.1:8631/popups');
      await must('wait-title Popup test page 20000', 25000);
      await must('wait-modal 20000', 25000);
      const title = await must('modal');
      if (!/Popup/.test(title)) throw new Error(`the open dialog is "${title}"`);
      console.error(`tour: the popup blocker introduces itself: "${title}"`);
      await must('key Return');
      await must('wait-ready 20000', 25000);
      await sleep(2500);  // the page's timer popup
      const blocked = await poll('the popup blocker\'s button counts no blocked popup', 10000,
                                 async () => {
                                   for (let count = 1; count <= 20; ++count) {
                                     if (await hasButton(`${count} blocked`)) return count;
                                   }
                                   return 0;
                                 }, 250);
      const windows = await must('windows');
      if (!windows.startsWith('1 ')) throw new Error(`a popup got through: windows ${windows}`);
      console.error(`tour: ${blocked} popups blocked`);
      await shot('18-popup-blocked.png');
    });

    // The settings sheet is a modal dialog over the window, pictured on its own.
    await step('the settings sheet from the logo menu', async () => {
      await must(`press ${(await button('Trevant')).join(' ')}`);
      await sleep(300);
      await must('menu Toolbar');
      // The submenu opens a moment after its item is clicked.
      await poll('the Toolbar submenu offers no "Toolbar settings..."', 5000,
                 async () => (await send('menu Toolbar settings...')).startsWith('ok'), 100);
      await must('wait-modal 20000', 25000);
      const title = await must('modal');
      if (!/Settings/.test(title)) throw new Error(`the open dialog is "${title}"`);
      console.error(`tour: the settings sheet "${title}" is open`);
      await shot('19-settings-sheet.png', 'screenshot-modal');
      await must('modal-click Cancel');
      await poll('the settings sheet did not close', 5000,
                 async () => (await send('modal')) === 'ok none', 100);
    });

    console.error('tour: done, closing the browser');
    await must('quit');
  } catch (error) {
    fail(error);
  }
  for (const file of shots) console.log(file);
}

module.exports = { sleep, poll, connect, session, tourSteps };

if (require.main === module) {
  const [socketPath, folder, dataFolder] = process.argv.slice(2);
  browserTour(socketPath, folder, dataFolder).then(() => process.exit(0));
}
