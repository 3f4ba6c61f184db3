<?xml version="1.0" encoding="UTF-8"?>
<!-- Turns a cached feed (RSS 0.9x/2.0, RDF/RSS 1.0 or Atom) into the ticker's page: one strip of
     headlines that the page's own script scrolls as its address asks (stop=true, or
     scrolldelay=N with scrolldir=hor|vert, and image=NAME for the feed's picture). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"
    xmlns:rss1="http://purl.org/rss/1.0/"
    xmlns:atom="http://www.w3.org/2005/Atom"
    exclude-result-prefixes="rdf rss1 atom">
  <xsl:output method="html" encoding="UTF-8"/>

  <xsl:template match="/">
    <html>
      <head>
        <meta charset="utf-8"/>
        <meta name="color-scheme" content="light dark"/>
        <title>Ticker</title>
        <style>
          html, body { margin: 0; padding: 0; overflow: hidden; height: 100%; }
          body { font: 11px sans-serif; background: #fffbea; color: #222; }
          #frame { position: relative; overflow: hidden; height: 100%; white-space: nowrap; }
          #image { float: left; height: 16px; margin: 3px 4px 0 2px; display: none; }
          #strip { position: absolute; top: 4px; left: 0; }
          #strip.vertical { white-space: normal; }
          #strip.vertical .headline { display: block; height: 18px; line-height: 18px; }
          .headline { margin-right: 24px; color: #0a3c7d; text-decoration: none; }
          .headline:hover { text-decoration: underline; }
          .channel { font-weight: bold; margin-right: 12px; }
          @media (prefers-color-scheme: dark) {
            body { background: #2b2a22; color: #e8e6dc; }
            .headline { color: #8cc4ff; }
          }
        </style>
      </head>
      <body>
        <img id="image" alt=""/>
        <div id="frame">
          <div id="strip">
            <span class="channel" id="channel">
              <xsl:value-of select="(rss/channel/title | rdf:RDF/rss1:channel/rss1:title | atom:feed/atom:title)[1]"/>
            </span>
            <xsl:apply-templates select="rss/channel/item | rdf:RDF/rss1:item | atom:feed/atom:entry"/>
          </div>
        </div>
        <script>
<xsl:text disable-output-escaping="yes"><![CDATA[
(function () {
  var query = {};
  location.search.replace(/^\?/, '').split('&').forEach(function (pair) {
    var at = pair.indexOf('=');
    if (at > 0) query[pair.slice(0, at)] = decodeURIComponent(pair.slice(at + 1));
  });
  var strip = document.getElementById('strip');
  var frame = document.getElementById('frame');
  if (query.image && /^[A-Za-z0-9_.-]+$/.test(query.image)) {
    var image = document.getElementById('image');
    image.src = query.image;
    image.style.display = 'block';
    frame.style.marginLeft = '22px';
  }
  var delay = parseInt(query.scrolldelay, 10);
  if (query.stop === 'true' || !(delay > 0)) return;
  var vertical = query.scrolldir === 'vert';
  if (vertical) strip.className = 'vertical';
  var offset = 0;
  var paused = false;
  strip.addEventListener('mouseover', function () { paused = true; });
  strip.addEventListener('mouseout', function () { paused = false; });
  setInterval(function () {
    if (paused) return;
    offset -= 1;
    var extent = vertical ? strip.offsetHeight : strip.offsetWidth;
    if (offset < -extent) offset = vertical ? frame.clientHeight : frame.clientWidth;
    if (vertical) strip.style.top = offset + 'px'; else strip.style.left = offset + 'px';
  }, delay);
})();
]]></xsl:text>
        </script>
      </body>
    </html>
  </xsl:template>

  <!-- The toolbar leaves a headline's link empty when it is no web address; such a headline is
       shown without one. -->
  <xsl:template match="item | rss1:item">
    <xsl:call-template name="headline">
      <xsl:with-param name="href" select="string(link | rss1:link)"/>
      <xsl:with-param name="title" select="description | rss1:description"/>
      <xsl:with-param name="text" select="title | rss1:title"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="atom:entry">
    <xsl:call-template name="headline">
      <xsl:with-param name="href"
          select="string((atom:link[@rel='alternate'] | atom:link[not(@rel)])[1]/@href)"/>
      <xsl:with-param name="title" select="atom:summary"/>
      <xsl:with-param name="text" select="atom:title"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="headline">
    <xsl:param name="href"/>
    <xsl:param name="title"/>
    <xsl:param name="text"/>
    <a class="headline" target="_top" title="{$title}">
      <xsl:if test="$href != ''">
        <xsl:attribute name="href"><xsl:value-of select="$href"/></xsl:attribute>
      </xsl:if>
      <xsl:value-of select="$text"/>
    </a>
  </xsl:template>
</xsl:stylesheet>
