<?xml version="1.0" encoding="UTF-8" ?>
<!DOCTYPE helpset PUBLIC "-//Sun Microsystems Inc.//DTD JavaHelp HelpSet Version 1.0//EN" "http://java.sun.com/products/javahelp/helpset_1_0.dtd">
<helpset version="1.0" xml:lang="en-GB">
  <title>manual_javahelp</title>

  <maps>
    <homeID>default</homeID>
    <mapref location="manual_javahelp.jhm" />
  </maps>

  <view>
    <name>TOC</name>
    <label>Table of contents</label>
    <type>javax.help.TOCView</type>
    <data>manual_javahelpTOC.xml</data>
  </view>

  <view>
    <name>Index</name>
    <label>Index</label>
    <type>javax.help.IndexView</type>
    <data>manual_javahelpIndex.xml</data>
  </view>

  <view>
    <name>Search</name>
    <label>Search</label>
    <type>javax.help.SearchView</type>
    <data engine="com.sun.java.help.search.DefaultSearchEngine">
      JavaHelpSearch
    </data>
  </view>

</helpset>
