var wFtsItems=2;
var aTslFts=new Array(wFtsItems);
aTslFts[0]="install|0|1";
aTslFts[1]="only";
