#!/usr/bin/env node
// Checks a generated help site in headless Chromium:
//   node tools/browser/check_site.js --root <folder> [--start <page>]
//        [--scenario <file.js>] [--artifacts <folder>] [--missing <file,...>]
// Always: every internal link and picture of the site names a file, and
// opening the start page (and everything a scenario does after it) logs
// no console error and no failed load. A scenario module exports
// { start, missingFiles, checks: [{ name, run: async (site) => {...} }] };
// a check fails by throwing (node's assert). missingFiles names files the
// site is known to lack (reported by the build): they must be referred to
// and missing, and only then are not faults; --missing adds to them.
// Prints one line per check and a closing "N passed, N failed"; exits
// non-zero when any check failed.
'use strict';

const fs = require('fs');
const path = require('path');
const { openSite } = require('./site_harness');

function parseArguments(argv) {
  const options = {};
  for (let i = 0; i < argv.length; i++) {
    const name = argv[i];
    if (!name.startsWith('--') || i + 1 >= argv.length) throw new Error(`unexpected argument ${name}`);
    options[name.substring(2)] = argv[++i];
  }
  if (!options.root) throw new Error('--root <folder> is required');
  return options;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const scenario = options.scenario ? require(path.resolve(options.scenario)) : { checks: [] };
  const start = options.start || scenario.start || 'index.htm';
  if (!fs.existsSync(path.join(options.root, start))) {
    throw new Error(`no start page ${start} in ${options.root}: did the program that writes the site run?`);
  }

  const results = [];
  const record = (name, error) => {
    results.push({ name, error });
    console.log(error ? `not ok - ${name}\n    ${String(error.message || error).replace(/\n/g, '\n    ')}` : `ok - ${name}`);
  };

  // Screenshots of an earlier run would pass for this one's.
  if (options.artifacts) fs.rmSync(options.artifacts, { recursive: true, force: true });
  const site = await openSite(options.root, { artifacts: options.artifacts });
  try {
    const missing = (scenario.missingFiles || []).concat(options.missing ? options.missing.split(',') : []);
    const faults = await site.checkLinks(missing);
    site.knownMissing = new Set(missing);
    record('every internal link and picture names a file of the site',
      faults.length ? new Error(faults.join('\n')) : null);

    try {
      await site.open(start);
      await site.screenshot('start');
      record(`the start page ${start} opens`, null);
    } catch (error) {
      record(`the start page ${start} opens`, error);
    }

    for (const check of scenario.checks || []) {
      try {
        await site.open(start);
        await check.run(site);
        record(check.name, null);
      } catch (error) {
        record(check.name, error);
        await site.screenshot(`failed-${check.name.replace(/[^A-Za-z0-9]+/g, '-')}`).catch(() => {});
      }
    }
    await site.settle();
    record('no console error, script error or failed load',
      site.problems.length ? new Error([...new Set(site.problems)].join('\n')) : null);
  } finally {
    await site.close();
  }

  const failed = results.filter((result) => result.error).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

main().then((code) => process.exit(code), (error) => {
  console.error(`check_site: ${error.message}`);
  process.exit(2);
});
