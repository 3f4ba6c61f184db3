<?xml version="1.0" encoding="UTF-8"?>
<!-- Turns the horoscope service's answer (<horoscope sign=".."><today>..</today></horoscope>)
     into the small page the horoscope button shows. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8"/>
  <xsl:template match="/horoscope">
    <html>
      <head>
        <meta name="color-scheme" content="light dark"/>
        <title>Horoscope</title>
        <style>
          body { margin: 0; font: 11px sans-serif; background: #f0e8f8; color: #222; }
          @media (prefers-color-scheme: dark) { body { background: #2a2233; color: #ece6f2; } }
        </style>
      </head>
      <body>
        <b><xsl:value-of select="@sign"/></b>: <xsl:value-of select="today"/>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
