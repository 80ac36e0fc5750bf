var wInxItems=3;
var aTslInx=new Array(wInxItems);
aTslInx[0]="install|0|1";
aTslInx[1]="popup only";
aTslInx[2]="say \"hi\"|0";
