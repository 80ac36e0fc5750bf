<?xml version="1.0" encoding="utf-8"?>
<zep-file generator="Tessaline 5.2.2026.1212" version="327682" build="132777148">
  <zepproject top="20" lnk="7" pic="1" inx="1" sty="2" doc="2" btn="1" tgt="2" tab="1" col="0" add="2" template="manual.dot">
    <zepdocuments>
      <zepdocument id="1" href="Documents\getting_started.doc" />
      <zepdocument id="2" href="Documents\working_with_projects.doc" />
    </zepdocuments>
    <zeptopics>
      <zepintoc>
        <zeptopic id="1" title="Getting started" style="1" doc="1">
          <zeptopic id="2" title="Installing Tessaline" style="1" doc="1" />
          <zeptopic id="3" title="Your first project" style="1" doc="1" />
        </zeptopic>
        <zeptopic id="4" title="Working with projects" style="1" doc="2">
          <zeptopic id="5" title="Building the help site" style="1" doc="2" />
          <zeptopic id="6" title="Testing the output" style="1" doc="2" />
        </zeptopic>
        <properties>
          <zeptopicindex flags="#00000004">
            <zeptopicindex index="1" />
          </zeptopicindex>
        </properties>
        <zeptopictab id="7" title="A quick tour" style="1" atext="#80000000" aback="#80000000" itext="#80000000" iback="#80000000" tbrdr="#80000000" font="tahoma" size="8" />
        <properties>
          <zeptabheader>
            <zeptabrule name="Installing" topic="2" />
            <zeptabrule name="Your first project" topic="3" />
            <zeptabrule name="Keyboard shortcuts" topic="20" />
            <zeptabrule name="Help window" url="file:images\help_window.png" />
          </zeptabheader>
          <zeptopicindex flags="#00000004">
          </zeptopicindex>
        </properties>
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
      <zepmasterslave href="">
        <zepslavefile href=".\reference.zep" />
        <properties>
          <zepexternal flags="#00000004">
            <zepexternal id="20" external="2" title="Keyboard shortcuts" />
          </zepexternal>
        </properties>
      </zepmasterslave>
      <zepheaderfiles attrib="#00000110">
      </zepheaderfiles>
      <zepshippingfiles>
      </zepshippingfiles>
      <stylesheet-files>
      </stylesheet-files>
    </zepotherfiles>
    <zeplinks>
      <zeplink flags="#00000001" id="1" style="2" topic="5" target="1" />
      <zeplink flags="#00000009" id="2" style="2" target="1" />
      <zeplink flags="#00000001" id="3" style="2" topic="2" target="1" />
      <zeplink flags="#00000001" id="4" style="2" topic="20" target="1" />
      <zeplink flags="#00000006" id="5" style="2" target="1" href="http://www.example.com/tessaline/" />
      <zeplink flags="#00000001" id="6" style="2" topic="3" target="1" />
      <zeplink flags="#00000001" id="7" style="2" topic="4" target="1" />
    </zeplinks>
    <zeppictures>
      <zeppicture id="1" target="1" alt="The help window with contents and topic" name="helpwindow" file="images\help_window.png" />
    </zeppictures>
    <zepbuttons>
      <zepbutton flags="#00000001" id="1" topic="4" target="1" alt="Working with projects" name="nextchapter" up="images\toolbar.png" />
    </zepbuttons>
    <zeptabbars>
      <zeptabbar id="1" atext="#80000000" aback="#80000000" itext="#80000000" iback="#80000000" tbrdr="#80000000" tback="#80000000" font="tahoma" size="8" text="HTML file|Directory" />
    </zeptabbars>
    <zepcolumns>
    </zepcolumns>
    <zepaddons>
      <zepaddon id="1" module="10" sub="1" />
      <properties>
        <add-photo attr="0" tw="100" th="100" iw="800" ih="600" images="3" fore="#80000000" back="#80000000" high="#80000000" low="#80000000" prev="Click for previous" next="Click for next" text="Click to view image" dir="%base%\Screens" caption="The chapters of this manual" />
      </properties>
      <zepaddon id="2" module="11" sub="1" />
      <properties>
        <add-date attr="1" sy="2027" sm="0" ht="#FFFFFF" hb="#0" bt="#0" bw="#FF" bb="#80000000" dt="#FFFFFF" db="#800000" prev="Previous month" next="Next month" onday="" onmonth="" />
      </properties>
    </zepaddons>
  </zepproject>
</zep-file>
