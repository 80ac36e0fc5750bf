<?xml version="1.0" encoding="utf-8"?>
<zep-file generator="Tessaline 5.2.2026.1212" version="327682" build="132777148">
  <zepproject top="10" lnk="1" pic="0" inx="1" sty="2" doc="1" btn="0" tgt="2" tab="0" col="2" add="0" template="manual.dot">
    <zepdocuments>
      <zepdocument id="1" href="Documents\reference.doc" />
    </zepdocuments>
    <zeptopics>
      <zepintoc>
        <zeptopic id="1" title="Reference" style="1" doc="1">
          <zeptopic id="2" title="Keyboard shortcuts" style="1" doc="1" />
          <zeptopic id="3" title="Words used in this manual" style="1" doc="1" />
        </zeptopic>
      </zepintoc>
      <zepnottoc>
      </zepnottoc>
      <zepautolink>
      </zepautolink>
      <zeprichtext>
      </zeprichtext>
      <zeptextonly>
      </zeptextonly>
    </zeptopics>
    <zepstyles>
      <zeptopicstyles>
        <zeptopicstyle flags="#F8000400" id="1" lines="1" title="&#60;&#60;default style for new topics&#62;&#62;" />
        <properties>
          <zeptopicfile />
          <zepstyleassign />
          <css-rules>
          </css-rules>
          <watermark color="#80000000" tile="3" />
          <event flags="#00000004">
          </event>
        </properties>
      </zeptopicstyles>
      <zeplinkstyles>
        <zeplinkstyle flags="#00000400" id="2" title="&#60;&#60;default style for new links&#62;&#62;" />
        <properties>
          <zepcssrules>
          </zepcssrules>
          <parameter flags="#00000004">
          </parameter>
          <event flags="#00000004">
          </event>
        </properties>
      </zeplinkstyles>
      <zeptargets>
        <zeptarget name="&#60;&#60;none&#62;&#62;" dId="1" flags="#00001780" />
        <zeptarget name="_blank" dId="2" flags="#00000780" />
      </zeptargets>
    </zepstyles>
    <zepindexes>
      <zepstandardindexes>
        <zepindex id="1" index="projects" />
      </zepstandardindexes>
      <zepassocindexes>
      </zepassocindexes>
      <zephelpindexes>
      </zephelpindexes>
    </zepindexes>
    <zepcompilers module="1" item="7" name="default" ext=".htm" size="128">
      <zepcompiler module="1" item="7">
        <frame name="main" module="1" item="2" />
        <properties>
          <frame-border attr="#00010000" horz="1" vert="1" />
          <watermark color="#80000000" tile="3" />
        </properties>
      </zepcompiler>
    </zepcompilers>
    <zepglobalproperties />
    <zepotherfiles>
      <zepmasterslave href=".\manual.zep">
      </zepmasterslave>
      <properties>
        <zepexternal flags="#00000004">
          <zepexternal id="10" external="1" title="Getting started" />
        </zepexternal>
      </properties>
      <zepheaderfiles attrib="#00000110">
      </zepheaderfiles>
      <zepshippingfiles>
      </zepshippingfiles>
      <stylesheet-files>
      </stylesheet-files>
    </zepotherfiles>
    <zeplinks>
      <zeplink flags="#00000002" id="1" style="2" topic="10" target="1" />
    </zeplinks>
    <zeppictures>
    </zeppictures>
    <zepbuttons>
    </zepbuttons>
    <zeptabbars>
    </zeptabbars>
    <zepcolumns>
      <zepcolumn id="1" text="#80000000" back="#80000000" high="#80000000" shadow="#80000000" order="1" font="tahoma" size="8" caption="Key" />
      <zepcolumn id="2" text="#80000000" back="#80000000" high="#80000000" shadow="#80000000" font="tahoma" size="8" caption="Does" />
    </zepcolumns>
    <zepaddons>
    </zepaddons>
  </zepproject>
</zep-file>
