#include "platform/browser/webengine/frame_script.h"

#include <QRandomGenerator>

namespace platform::browser::webengine {
namespace {

// Reports of the frame. The key is a literal of this source only: the page can neither read
// the application world's script nor its console, so a message that starts with the key came
// from here. Mouse listeners are registered first and capture on the window, so a page cannot
// hide its clicks from them.
constexpr char kRelayPart[] = R"JS(
(function () {
  'use strict';
  const KEY = '@KEY@';
  const debug = console.debug.bind(console);
  function send(message) { debug(KEY + JSON.stringify(message)); }
  function pathOf(w) {
    const parts = [];
    try {
      while (w !== w.parent) {
        const parent = w.parent;
        let i = 0;
        while (i < parent.frames.length && parent.frames[i] !== w) ++i;
        parts.unshift(i);
        w = parent;
      }
    } catch (e) {}
    return parts.join('/');
  }
  const path = pathOf(window);
  function facts(el) {
    const out = [];
    for (let e = el; e && e.nodeType === 1 && out.length < 64; e = e.parentElement) {
      const attrs = [];
      for (const a of e.attributes) {
        if (attrs.length >= 32) break;
        attrs.push([a.name, a.value.slice(0, 2048)]);
      }
      out.push({t: e.tagName.toUpperCase(), a: attrs});
    }
    return out;
  }
  function blankChildren() {
    const out = [];
    for (let i = 0; i < window.frames.length; ++i) {
      try {
        if (window.frames[i].location.href === 'about:blank') out.push(path ? path + '/' + i : String(i));
      } catch (e) {}
    }
    return out;
  }
  const BUTTON_BITS = [1, 4, 2];
  function input(kind, e, buttons) {
    send({k: kind, f: path, b: buttons, c: e.ctrlKey, s: e.shiftKey, p: facts(e.target)});
  }
  window.addEventListener('mousedown', (e) => input('mousedown', e, BUTTON_BITS[e.button] || 0), true);
  let lastMove = 0;
  window.addEventListener('mousemove', (e) => {
    const now = Date.now();
    if (now - lastMove < 50) return;
    lastMove = now;
    input('mousemove', e, e.buttons & 7);
  }, true);
  // The engine tells nothing of javascript: addresses. A javascript: link the user follows
  // (a click, or Enter on the focused link, which the engine turns into a trusted click) is
  // reported; a page's own script can make no trusted click, and its own javascript:
  // navigations (location = 'javascript:...') pass no link, so neither is reported.
  window.addEventListener('click', (e) => {
    if (!e.isTrusted || e.button !== 0 || !(e.target instanceof Element)) return;
    const link = e.target.closest('a[href], area[href]');
    if (!link) return;
    const href = String(link.href);
    if (/^javascript:/i.test(href)) send({k: 'scriptlink', f: path, u: href.slice(0, 2048)});
  }, true);
  send({k: 'created', f: path, u: location.href});
  document.addEventListener('DOMContentLoaded', () => send({k: 'ready', f: path, u: location.href}));
  window.addEventListener('load', () => send({k: 'load', f: path, u: location.href, blank: blankChildren()}));
  window.__hostSend = send;
  window.__hostFacts = facts;
  window.__hostPathOf = pathOf;
})();
)JS";

// Document functions. Offsets count the characters of the body's text nodes in document order,
// leaving out what never renders as text; highlight spans are ours (kept in a WeakSet, never
// nested) so that painting a stretch again recolours instead of stacking.
constexpr char kShimPart[] = R"JS(
(function () {
  'use strict';
  const ids = new WeakMap();
  const elements = new Map();
  const painted = new WeakSet();
  let next = 1;
  const HIDDEN = new Set(['SCRIPT', 'STYLE', 'NOSCRIPT', 'TEMPLATE', 'IFRAME', 'FRAME', 'HEAD']);
  function handle(el) {
    if (!el) return 0;
    let h = ids.get(el);
    if (!h) { h = next++; ids.set(el, h); elements.set(h, new WeakRef(el)); }
    return h;
  }
  function element(h) {
    const ref = elements.get(h);
    const el = ref && ref.deref();
    if (!el) throw new Error('gone');
    return el;
  }
  function win(p) {
    let w = window;
    if (p) for (const i of p.split('/')) { w = w.frames[+i]; if (!w) throw new Error('no frame'); }
    return w;
  }
  function doc(p) { return win(p).document; }
  // An iterative walk (pages nest deeply) that passes over the subtrees of hidden elements;
  // a tree walker with a filter callback costs a call into script per node, several times more.
  function texts(d) {
    const out = [];
    if (!d.body) return out;
    const walker = d.createTreeWalker(d.body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    let n = walker.nextNode();
    while (n) {
      if (n.nodeType === 3) {
        out.push(n);
        n = walker.nextNode();
      } else if (HIDDEN.has(n.nodeName.toUpperCase())) {
        n = walker.nextSibling();
        while (!n && walker.parentNode()) n = walker.nextSibling();
      } else {
        n = walker.nextNode();
      }
    }
    return out;
  }
  function fullText(d) { return texts(d).map((n) => n.data).join(''); }
  // Case folding that keeps every character in its place (ASCII and Latin-1 capitals), so that
  // an offset into the folded text is an offset into the text.
  function fold(t) {
    return t.replace(/[A-Z\u00C0-\u00D6\u00D8-\u00DE]/g, (c) => String.fromCharCode(c.charCodeAt(0) + 32));
  }
  function isWord(c) {
    return (c >= 48 && c <= 57) || (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || c === 95 || c >= 0x80;
  }
  function locate(nodes, pos, forEnd) {
    let acc = 0;
    for (const n of nodes) {
      const len = n.data.length;
      if (pos < acc + len || (forEnd && pos === acc + len)) return [n, pos - acc];
      acc += len;
    }
    const last = nodes[nodes.length - 1];
    return last ? [last, last.data.length] : null;
  }
  function offsetOf(d, nodes, node, off) {
    let acc = 0;
    const r = d.createRange();
    r.setStart(node, off);
    for (const n of nodes) {
      if (n === node) return acc + off;
      if (r.comparePoint(n, 0) >= 0) return acc;
      acc += n.data.length;
    }
    return acc;
  }
  function pieces(nodes, s, e) {
    const out = [];
    let acc = 0;
    for (const n of nodes) {
      const len = n.data.length;
      const a = Math.max(s, acc), b = Math.min(e, acc + len);
      if (a < b) {
        let piece = n;
        if (a > acc) piece = piece.splitText(a - acc);
        if (b < acc + len) piece.splitText(b - a);
        out.push(piece);
      }
      acc += len;
    }
    return out;
  }
  function span(d, colour) {
    const s = d.createElement('span');
    painted.add(s);
    s.style.backgroundColor = colour;
    return s;
  }
  function isolate(d, piece) {
    const holder = piece.parentNode;
    const before = [], after = [];
    let seen = false;
    for (const c of Array.from(holder.childNodes)) {
      if (c === piece) seen = true; else (seen ? after : before).push(c);
    }
    if (before.length) {
      const s = span(d, holder.style.backgroundColor);
      before.forEach((c) => s.appendChild(c));
      holder.parentNode.insertBefore(s, holder);
    }
    if (after.length) {
      const s = span(d, holder.style.backgroundColor);
      after.forEach((c) => s.appendChild(c));
      holder.parentNode.insertBefore(s, holder.nextSibling);
    }
    return holder;
  }
  function step(t, pos, unit, forward) {
    if (unit === 0) return forward ? pos + 1 : pos - 1;
    if (forward) {
      while (pos < t.length && isWord(t.charCodeAt(pos))) ++pos;
      while (pos < t.length && !isWord(t.charCodeAt(pos))) ++pos;
    } else {
      while (pos > 0 && !isWord(t.charCodeAt(pos - 1))) --pos;
      while (pos > 0 && isWord(t.charCodeAt(pos - 1))) --pos;
    }
    return pos;
  }
  const api = {
    info(p) {
      const d = doc(p);
      const head = d.contentType === 'text/plain' && d.body ? d.body.innerText.slice(0, 512) : '';
      return {u: d.URL, t: d.title, ct: d.contentType, head: head};
    },
    body(p) { return handle(doc(p).body); },
    byId(p, id) { return handle(doc(p).getElementById(id)); },
    all(p) { return Array.from(doc(p).getElementsByTagName('*'), (e) => handle(e)); },
    tag(h) { return element(h).tagName.toUpperCase(); },
    parent(h) { return handle(element(h).parentElement); },
    attr(h, name) {
      const el = element(h);
      return el.hasAttribute(name) ? [true, el.getAttribute(name)] : [false, ''];
    },
    listen(h, on, key) {
      const el = element(h);
      el.__hostListeners = el.__hostListeners || {};
      if (on && !el.__hostListeners[key]) {
        const f = window.__hostPathOf(el.ownerDocument.defaultView);
        const listener = (e) => window.__hostSend({k: 'click', h: h, f: f, b: 1, c: e.ctrlKey, s: e.shiftKey,
                                                   p: window.__hostFacts(e.target)});
        el.__hostListeners[key] = listener;
        el.addEventListener('click', listener);
      } else if (!on && el.__hostListeners[key]) {
        el.removeEventListener('click', el.__hostListeners[key]);
        delete el.__hostListeners[key];
      }
      return true;
    },
    length(p) { return fullText(doc(p)).length; },
    text(p, s, e) { return fullText(doc(p)).slice(s, e); },
    find(p, s, e, needle) {
      const t = fullText(doc(p));
      e = Math.min(e, t.length);
      if (!needle.length) return null;
      const i = fold(t).indexOf(fold(needle), s);
      return i >= 0 && i + needle.length <= e ? [i, i + needle.length] : null;
    },
    move(p, pos, unit, count) {
      const t = fullText(doc(p));
      pos = Math.min(pos, t.length);
      if (unit === 2) {
        const target = count > 0 ? t.length : count < 0 ? 0 : pos;
        return [target, target === pos ? 0 : (count > 0 ? 1 : -1)];
      }
      let moved = 0;
      for (; count > 0 && pos < t.length; --count, ++moved) pos = step(t, pos, unit, true);
      for (; count < 0 && pos > 0; ++count, --moved) pos = step(t, pos, unit, false);
      return [pos, moved];
    },
    // `nodes` and `base` (the offset of its first node) spare a caller that already holds the
    // text nodes another walk of the document.
    paint(p, s, e, colour, nodes, base) {
      const d = doc(p);
      base = base || 0;
      for (const piece of pieces(nodes || texts(d), s - base, e - base)) {
        let holder = piece.parentNode;
        if (painted.has(holder)) {
          holder = isolate(d, piece);
        } else {
          holder = span(d, colour);
          piece.parentNode.insertBefore(holder, piece);
          holder.appendChild(piece);
        }
        holder.style.backgroundColor = colour;
      }
      return true;
    },
    // Each [needle, colour] pair painted in turn; answers the counts. All pairs go in one call
    // because after a call that changed the page, the page is laid out again before it answers
    // the next call, and that costs more than the painting.
    paintEach(p, s, e, pairs) {
      return pairs.map(([needle, colour]) => paintOne(p, s, e, needle, colour));
    },
    colour(p, s) {
      const at = locate(texts(doc(p)), s, false);
      if (!at) return '';
      const holder = at[0].parentNode;
      const colour = painted.has(holder) ? holder.style.backgroundColor : '';
      return colour === 'transparent' ? '' : colour;
    },
    select(p, s, e) {
      const d = doc(p);
      const nodes = texts(d);
      const a = locate(nodes, s, false), b = locate(nodes, e, true);
      const sel = win(p).getSelection();
      sel.removeAllRanges();
      if (!a || !b) return true;
      const r = d.createRange();
      r.setStart(a[0], a[1]);
      r.setEnd(b[0], b[1]);
      sel.addRange(r);
      return true;
    },
    selection(p) {
      const d = doc(p);
      const sel = win(p).getSelection();
      if (!sel || !sel.rangeCount) return [0, 0];
      const r = sel.getRangeAt(0);
      const nodes = texts(d);
      return [offsetOf(d, nodes, r.startContainer, r.startOffset), offsetOf(d, nodes, r.endContainer, r.endOffset)];
    },
    empty(p) { win(p).getSelection().removeAllRanges(); return true; },
    scroll(p, s, top) {
      const at = locate(texts(doc(p)), s, false);
      if (at && at[0].parentElement) at[0].parentElement.scrollIntoView(top);
      return true;
    },
  };
  // Every occurrence of `needle` in [s, e), overlapping ones included, painted from one reading
  // of the text. Overlapping and touching matches are painted as one stretch (same colour, same
  // result). Stretches are painted from the last to the first: splitting a text node leaves its
  // head in the node, so the node list and its start offsets stay right for every stretch still
  // to come.
  function paintOne(p, s, e, needle, colour) {
    const d = doc(p);
    const nodes = texts(d);
    const starts = [];
    let acc = 0;
    for (const n of nodes) { starts.push(acc); acc += n.data.length; }
    const t = nodes.map((n) => n.data).join('');
    e = Math.min(e, t.length);
    if (!needle.length) return 0;
    const folded = fold(t), wanted = fold(needle);
    const stretches = [];
    let count = 0;
    for (let i = folded.indexOf(wanted, s); i >= 0 && i + needle.length <= e;
         i = folded.indexOf(wanted, i + 1)) {
      ++count;
      const last = stretches[stretches.length - 1];
      if (last && last[1] >= i) last[1] = i + needle.length; else stretches.push([i, i + needle.length]);
    }
    let first = nodes.length - 1;
    for (let j = stretches.length - 1; j >= 0; --j) {
      const [a, b] = stretches[j];
      while (first > 0 && starts[first] > a) --first;
      let end = first;
      while (end + 1 < nodes.length && starts[end + 1] < b) ++end;
      api.paint(p, a, b, colour, nodes.slice(first, end + 1), starts[first]);
    }
    return count;
  }
  window.__hostShim = {
    call(name, args) {
      try {
        return {ok: true, v: api[name].apply(null, args)};
      } catch (e) {
        return {ok: false, denied: !!e && e.name === 'SecurityError', m: String(e)};
      }
    }
  };
})();
)JS";

}  // namespace

QString NewRelayKey() {
  QString key;
  for (int i = 0; i < 4; ++i) {
    key += QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, '0');
  }
  return key;
}

QString FrameScriptSource(const QString& key) {
  return QString::fromUtf8(kRelayPart).replace(QStringLiteral("@KEY@"), key) +
         QString::fromUtf8(kShimPart);
}

}  // namespace platform::browser::webengine
