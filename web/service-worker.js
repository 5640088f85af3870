// The lab offline. This worker keeps one build of the site, whole, in a cache of its own and
// serves the page and the program from there, network or not. A new build published on the
// server is a new worker (its list of files differs): it keeps its build whole while the old one
// goes on serving, then takes over. A page already running goes on with the program it has, and
// its build's files stay at hand for it: an older build's cache goes only once no page it may
// serve is open. A page names its build's files by their hashes, so whichever worker serves it,
// it never gets another build's files.
"use strict";
const build = "@build@";
const page = "index.html";
const program = ["@page_loader@", "@page_script@", "@page_code@", "@page_logic@"]; // by their hash
const others = [@others@];

// One cache for each build of each lab on the server: the site's folder is in its name.
const cachePrefix = `lab ${registration.scope} `;
const cacheName = cachePrefix + build;

// Each build's cache also notes the pages that may still ask it for files: those it served, and
// those open when it took over (a first visit's page came from the network). A note holds the
// time the page was served, or "open" once the page has been seen open; a page just served is
// not among the open ones until it has loaded.
const pageNotes = new URL("open-pages/", registration.scope).href;
const loadingTime = 60000;

addEventListener("install", (event) => event.waitUntil(keepBuild().then(() => skipWaiting())));
addEventListener("activate", (event) => event.waitUntil(takeOver()));
addEventListener("fetch", (event) => {
  if (event.request.method !== "GET")
    return;
  event.respondWith(answer(event));
  event.waitUntil(checkBuilds());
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

async function takeOver() {
  const open = await clients.matchAll({ type: "window", includeUncontrolled: true });
  await notePages(await caches.open(cacheName), open.map((client) => client.id), "open");
  await clients.claim();
  await checkBuilds();
}

function notePages(cache, ids, state) {
  return Promise.all(ids.map((id) => cache.put(pageNotes + id, new Response(state))));
}

// Each older build's cache goes once none of the pages it noted is open or loading; the notes of
// pages gone go too. Checked on taking over and again on every request, as pages close unseen;
// one check at a time, so that none opens a cache that another is deleting.
let checks = Promise.resolve();
function checkBuilds() {
  checks = checks.then(dropUnusedBuilds).catch((error) => console.warn("offline:", error));
  return checks;
}

async function dropUnusedBuilds() {
  const open = new Set(
    (await clients.matchAll({ type: "window", includeUncontrolled: true })).map((client) => client.id));
  const builds = (await caches.keys()).filter((name) => name.startsWith(cachePrefix));
  await Promise.all(builds.map(async (name) => {
    const cache = await caches.open(name);
    const notes = (await cache.keys()).filter((request) => request.url.startsWith(pageNotes));
    const used = await Promise.all(notes.map(async (note) => {
      const id = note.url.slice(pageNotes.length);
      const state = await (await cache.match(note)).text();
      if (open.has(id)) {
        if (state !== "open")
          await cache.put(note, new Response("open"));
        return true;
      }
      if (state !== "open" && Date.now() - Number(state) < loadingTime)
        return true;
      await cache.delete(note);
      return false;
    }));
    if (name !== cacheName && !used.includes(true))
      await caches.delete(name);
  }));
}

// The page for the site's folder and its index.html, the other files by name, from this build
// or else from an older one that a running page may still ask; anything else from the network.
async function answer({ request, resultingClientId }) {
  const url = new URL(request.url);
  url.search = "";
  const asked = url.href === registration.scope ? new URL(page, registration.scope).href : url.href;
  const cache = await caches.open(cacheName);
  const kept = await cache.match(asked);
  if (kept && request.mode === "navigate" && resultingClientId)
    await notePages(cache, [resultingClientId], String(Date.now()));
  return kept || (await caches.match(asked)) || fetch(request);
}
