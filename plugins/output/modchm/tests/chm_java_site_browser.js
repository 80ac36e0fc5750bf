// The site whose contents style is the Java version of the HTML Help
// contents control without its toolbar (chm_java_site, written by
// chm_contents_site_test): the contents frame shows the applet's page
// itself. Run by check_site.js.
'use strict';

const assert = require('assert/strict');

module.exports = {
  start: 'default.htm',
  // The example's reference chapter shows a picture whose file is not
  // there (the build warns; the page keeps the chapter's reference).
  missingFiles: ['reference_files/image001.png'],
  checks: [
    {
      name: 'the contents frame shows the applet page with its contents file',
      run: async (site) => {
        await site.waitForPage('toc', 'hhctnts.htm');
        const toc = await site.frame('toc');
        const params = await toc.evaluate(() => Array.from(document.querySelectorAll('applet param'),
          (param) => `${param.getAttribute('name')}=${param.getAttribute('value')}`));
        assert.deepEqual(params, ['Command=Contents', 'Item1=manual_hhjava.hhc', 'Cabbase=HHCtrl.cab']);
        assert.equal(await toc.evaluate(() => document.body.className), 'hhtoc');
        // The page keeps no margin around the applet.
        assert.equal(await toc.evaluate(() => getComputedStyle(document.body).marginLeft), '0px');
        assert.equal(await toc.evaluate(() => document.querySelector('frameset')), null);
        await site.screenshot('applet');
      },
    },
  ],
};
