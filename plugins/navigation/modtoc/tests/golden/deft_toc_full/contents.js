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
var wTocItems=6;
var aTslToc=new Array(wTocItems);
aTslToc[0]="1|Introduction|Introduction";
aTslToc[1]="1|Guide|User\'s guide";
aTslToc[2]="2|Installing|Installing";
aTslToc[3]="3|sub/Options|Options & <settings>";
aTslToc[4]="2|Quoted|Say \"hi\" \\ then | go";
aTslToc[5]="1|http://example.com/a%7Cb?x=\'1\'|Home page";
