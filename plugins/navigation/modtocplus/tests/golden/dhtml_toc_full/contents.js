var sTocDoc="var oTocDoc=window.top.document.frames['TslContentsFrame'].document.frames[1].document;";

var sImgClo="book.gif";
var sImgOpn="bookopn.gif";
var sImgPag="page.gif";
var sTxtFore="#000000";
var sSelFore="highlighttext";
var sSelBack="highlight";
var sOvrFore="#FF0000";
var sTslExt=".htm";

var sTocTarget="TslTopic";
var wTocSelect=-1;
var wTocItems=4;
var aTslToc=new Array(wTocItems);
aTslToc[0]="Start|Getting started";
aTslToc[1]="sub/Installing|Installing \"it\"";
aTslToc[2]="http://example.com/|Web site";
aTslToc[3]="my%20page|My <page> & more";
