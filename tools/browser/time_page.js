#!/usr/bin/env node
// How long headless Chromium takes to open a page until a count its
// scripts build stops growing: node time_page.js <file> <count expression>.
// For the benchmarks (bench/); prints the count and the milliseconds.
'use strict';

const path = require('path');
const { openSite } = require('./site_harness');

async function main() {
  const [file, expression] = process.argv.slice(2);
  if (!file || !expression) throw new Error('usage: time_page.js <file> <count expression>');
  const site = await openSite(path.dirname(file));
  try {
    const start = Date.now();
    await site.open(path.basename(file));
    const count = await site.page.evaluate(expression);
    const elapsed = Date.now() - start;
    console.log(`${path.basename(file)} in Chromium: ${count} items in ${elapsed} ms` +
                (site.problems.length ? `; problems: ${site.problems.join('; ')}` : ''));
  } finally {
    await site.close();
  }
}

main().catch((error) => {
  console.error(`time_page: ${error.message}`);
  process.exit(1);
});
