document.write('<table id="id_TslMenuBar" class="TslMenuBar" cellpadding="0" cellspacing="0" onselectstart="javascript:return false;">');
document.write('<tr valign="middle" align="center">');
document.write('<td width="50%"></td>');
document.write('<td><table id="M0" class="TslMenuOff" cellpadding="0" cellspacing="0" onmouseover="javascript:mouseoverMenu(this);" onmouseout="javascript:mouseoutMenu(this);" onmousedown="javascript:mousedownMenu(this);" onmouseup="javascript:mouseupMenu(this);">');
document.write('<tr valign="middle"><td class="TslMenuText">File&#160;&#160;&#160;</td></tr></table></td>');
document.write('<td><table id="M4" class="TslMenuOff" cellpadding="0" cellspacing="0" onmouseover="javascript:mouseoverMenu(this);" onmouseout="javascript:mouseoutMenu(this);" onmousedown="javascript:mousedownMenu(this);" onmouseup="javascript:mouseupMenu(this);">');
document.write('<tr valign="middle"><td class="TslMenuText">Help&#160;&#160;&#160;</td></tr></table></td>');
document.write('<td width="50%"></td>');
document.write('</tr></table>');
