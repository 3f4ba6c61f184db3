<?xml version="1.0" encoding="UTF-8"?>
<!-- The My Content page: mycontent.xml lists one local feed document per enabled feed
     (<news><feed href="PATH"/>...</news>); each is read with document() and its headlines are
     listed under the feed's title. RSS 0.9x/2.0, RDF and Atom are read by local names.

     Feed text is outside input: it only ever reaches the page through value-of (escaped), and
     an address becomes a link only when it is http:// or https://. The one script is this
     file's own and reads nothing but the page's own query. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:template match="/news">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <meta name="color-scheme" content="light dark"/>
        <title>My Content</title>
        <style type="text/css">
          body { font: 13px sans-serif; margin: 0; background: #f4f6f9; color: #1d2733; }
          #bar { background: #2b4c7e; padding: 8px 12px; }
          #bar h1 { display: inline; color: #fff; font-size: 18px; margin-right: 16px; }
          #bar button { margin-right: 6px; }
          .feed { background: #fff; margin: 12px; padding: 8px 12px; border: 1px solid #c9d3e0; }
          .feed h2 { font-size: 15px; margin: 0 0 6px 0; color: #2b4c7e; }
          .headline { margin: 4px 0; }
          .descr { color: #4a5563; margin: 2px 0 8px 12px; }
          body.hidedescr .descr { display: none; }
          .empty { margin: 12px; }
          @media (prefers-color-scheme: dark) {
            body { background: #161b22; color: #d7dde5; }
            #bar { background: #1d3557; }
            .feed { background: #1f2630; border-color: #35404f; }
            .feed h2 { color: #9dbbe8; }
            .descr { color: #9aa5b1; }
            a { color: #8cc4ff; }
            a:visited { color: #c5a3ff; }
          }
        </style>
      </head>
      <body>
        <script type="text/javascript">
          if (window.location.search.indexOf('hidedescr=true') != -1) {
            document.body.className = 'hidedescr';
          }
        </script>
        <div id="bar">
          <h1>My Content</h1>
          <button type="button" id="ZeltToolbar_AddContent">Add Content</button>
          <button type="button" id="ZeltToolbar_ManageMyContent">Manage My Content</button>
          <button type="button" id="ZeltToolbar_TickerSettings">Ticker Settings</button>
          <button type="button" id="ZeltToolbar_TurnTickerOn">Ticker On/Off</button>
        </div>
        <xsl:if test="not(feed)">
          <p class="empty">There is no content yet. Click Add Content to add a feed.</p>
        </xsl:if>
        <xsl:for-each select="feed">
          <xsl:apply-templates select="document(@href)/*" mode="feed"/>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>

  <!-- RSS: rss/channel/item; RDF: the channel and the items beside it; Atom: feed/entry. -->
  <xsl:template match="*[local-name()='rss']" mode="feed">
    <xsl:call-template name="feed">
      <xsl:with-param name="title" select="*[local-name()='channel']/*[local-name()='title']"/>
      <xsl:with-param name="link" select="*[local-name()='channel']/*[local-name()='link']"/>
      <xsl:with-param name="items" select="*[local-name()='channel']/*[local-name()='item']"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="*[local-name()='RDF']" mode="feed">
    <xsl:call-template name="feed">
      <xsl:with-param name="title" select="*[local-name()='channel']/*[local-name()='title']"/>
      <xsl:with-param name="link" select="*[local-name()='channel']/*[local-name()='link']"/>
      <xsl:with-param name="items" select="*[local-name()='item']"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="*[local-name()='feed']" mode="feed">
    <xsl:call-template name="feed">
      <xsl:with-param name="title" select="*[local-name()='title']"/>
      <xsl:with-param name="link" select="*[local-name()='link'][not(@rel) or @rel='alternate']/@href"/>
      <xsl:with-param name="items" select="*[local-name()='entry']"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="*" mode="feed"/>

  <xsl:template name="feed">
    <xsl:param name="title"/>
    <xsl:param name="link"/>
    <xsl:param name="items"/>
    <div class="feed">
      <h2>
        <xsl:call-template name="link">
          <xsl:with-param name="href" select="normalize-space($link[1])"/>
          <xsl:with-param name="text" select="normalize-space($title[1])"/>
        </xsl:call-template>
      </h2>
      <xsl:for-each select="$items">
        <xsl:variable name="href">
          <xsl:choose>
            <xsl:when test="*[local-name()='link'][@href]">
              <xsl:value-of select="normalize-space((*[local-name()='link'][not(@rel) or @rel='alternate']/@href | *[local-name()='link']/@href)[1])"/>
            </xsl:when>
            <xsl:otherwise>
              <xsl:value-of select="normalize-space(*[local-name()='link'][1])"/>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <div class="headline">
          <xsl:call-template name="link">
            <xsl:with-param name="href" select="string($href)"/>
            <xsl:with-param name="text" select="normalize-space(*[local-name()='title'][1])"/>
          </xsl:call-template>
        </div>
        <xsl:variable name="descr"
            select="normalize-space((*[local-name()='description'] | *[local-name()='summary'])[1])"/>
        <xsl:if test="$descr != ''">
          <div class="descr"><xsl:value-of select="$descr"/></div>
        </xsl:if>
      </xsl:for-each>
    </div>
  </xsl:template>

  <!-- A link only for http and https addresses (any case); anything else is plain text. -->
  <xsl:template name="link">
    <xsl:param name="href"/>
    <xsl:param name="text"/>
    <xsl:variable name="scheme"
        select="translate(substring($href, 1, 8), 'HTPS', 'htps')"/>
    <xsl:choose>
      <xsl:when test="starts-with($scheme, 'http://') or starts-with($scheme, 'https://')">
        <a href="{$href}"><xsl:value-of select="$text"/></a>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
