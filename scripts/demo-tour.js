// The scripted tour of scripts/demo.sh: drives the browser through its automation socket (one
// command per line, one reply line each) as a person would, and writes a screenshot per step.
//   node scripts/demo-tour.js SOCKET SCREENSHOT_FOLDER
'use strict';
const net = require('net');
const path = require('path');

const [socketPath, folder] = process.argv.slice(2);
const deadline = Date.now() + 120000;
const shots = [];

function connect() {
  return new Promise((resolve, reject) => {
    const attempt = () => {
      const client = net.createConnection(socketPath);
      client.once('connect', () => resolve(client));
      client.once('error', () => {
        if (Date.now() > deadline) return reject(new Error('the browser did not start'));
        setTimeout(attempt, 100);
      });
    };
    attempt();
  });
}

function session(client) {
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
    for (const next of waiting.splice(0)) next('error the browser closed the connection');
  });
  return (command) => new Promise((resolve) => {
    if (closed) return resolve('error the browser closed the connection');
    waiting.push(resolve);
    client.write(command + '\n');
  });
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

async function main() {
  const send = session(await connect());
  const must = async (command) => {
    console.error(`tour: ${command}`);
    const reply = await send(command);
    if (!reply.startsWith('ok')) throw new Error(`${command}: ${reply}`);
    return reply.slice(3);
  };
  const shot = async (name) => {
    const file = path.join(folder, name);
    await must(`screenshot ${file}`);
    shots.push(file);
  };
  // The items of the open menu, from the answer to a name that no item has.
  const menuItems = async () => {
    const reply = await send('menu \u0001');
    const list = reply.split(' in: ')[1] || '';
    return list.split(', ').filter((item) => item.trim() !== '');
  };

  await must('wait-title Trevant 30000');
  await must('wait-ready 20000');
  await shot('01-start-page-with-toolbar.png');

  // The toolbar's buttons by the captions the Trevant brand gives them: the logo menu and the
  // engine button of the starting engine.
  const button = async (text) => (await must(`toolbar-button ${text}`)).split(' ').map(Number);

  const [logoX, logoY] = await button('Trevant');
  await must(`press ${logoX} ${logoY}`);
  await sleep(300);
  await shot('02-logo-menu.png');
  const logoItems = await menuItems();
  const address = logoItems.find((item) => /home/i.test(item)) || logoItems[0];
  await must(`menu ${address}`);
  await must('wait-ready 20000');
  await shot('03-logo-menu-item-opened.png');

  const [engineX, engineY] = await button('Web');
  await must(`press ${engineX} ${engineY}`);
  await sleep(300);
  await shot('04-engine-menu.png');
  const engines = await menuItems();
  const other = engines.find((item) => item.trim() !== 'Web') || engines[0];
  await must(`menu ${other}`);
  await sleep(300);
  await shot('05-engine-picked.png');

  console.error('tour: done, closing the browser');
  await send('quit');
  for (const file of shots) console.log(file);
}

main().then(() => process.exit(0), (error) => {
  console.error(`tour: ${error.message}`);
  process.exit(1);
});
