// The lab offline. This worker keeps one build of the site, whole, in a cache of its own and
// serves the page and the program from there, network or not. A new build published on the
// server is a new worker (its list of files differs): it keeps its build whole while the old one
// goes on serving, then takes over, and the old build's cache goes. A page already running goes
// on with the program it has; the next page loaded is the new build's. A page names its build's
// files by their hashes, so whichever worker serves it, it never gets another build's files.
"use strict";
const build = "@build@";
const page = "index.html";
const program = ["@page_script@", "@page_code@", "@page_logic@"]; // named by their content's hash
const others = [@others@];

// One cache for each build of each lab on the server: the site's folder is in its name.
const cachePrefix = `lab ${registration.scope} `;
const cacheName = cachePrefix + build;

addEventListener("install", (event) => event.waitUntil(keepBuild().then(() => skipWaiting())));
addEventListener("activate", (event) => event.waitUntil(dropOtherBuilds()));
addEventListener("fetch", (event) => {
  if (event.request.method === "GET")
    event.respondWith(answer(event.request));
});

// The whole build or nothing: a server still being written to fails the install, and the next
// visit tries again.
async function keepBuild() {
  const cache = await caches.open(cacheName);
  try {
    const index = await fetch(page, { cache: "no-cache" });
    const text = index.ok ? await index.clone().text() : "";
    if (!program.every((file) => text.includes(file)))
      throw new Error(`${page} is not of build ${build}`);
    // A file named by its hash is the same wherever it comes from: the page has just loaded the
    // program, and the browser's own cache gives it without a second download.
    const files = [...program, ...others];
    const kept = await Promise.all(files.map(
      (file) => fetch(file, { cache: program.includes(file) ? "force-cache" : "no-cache" })));
    const missing = kept.findIndex((response) => !response.ok);
    if (missing >= 0)
      throw new Error(`${files[missing]}: ${kept[missing].status}`);
    await Promise.all([cache.put(page, index), ...files.map((file, i) => cache.put(file, kept[i]))]);
  } catch (error) {
    await caches.delete(cacheName);
    throw error;
  }
}

async function dropOtherBuilds() {
  const names = await caches.keys();
  await Promise.all(names.filter((name) => name.startsWith(cachePrefix) && name !== cacheName)
                         .map((name) => caches.delete(name)));
}

// The page for the site's folder and its index.html, the other files by name; anything else
// from the network.
async function answer(request) {
  const url = new URL(request.url);
  url.search = "";
  const asked = url.href === registration.scope ? new URL(page, registration.scope).href : url.href;
  const cache = await caches.open(cacheName);
  return (await cache.match(asked)) || fetch(request);
}
