// The replays in the page. The game keeps each game it plays as a replay file in its folder
// /replays, as on the desktop (the last 30 games and those of the score table, which the R
// screen lists); the page keeps that folder in the browser's IndexedDB, which holds far more
// than its local storage: read back before the game starts, written after each game begins
// or ends, after one of the game's screens closes (a replay deleted there) and when the
// page is hidden. The score table stands above them (the game's ten best, from its own
// reading of the table). Each kept replay can be downloaded, and a replay file dropped on the page
// or opened from the file picker is watched in the game's replay viewer, checked against its
// checksums as on the desktop. A file that is no replay, a damaged or too large one, and a
// browser whose storage is full or refused are told in a notice; the game goes on.
"use strict";

const Replays = (() => {
  const FOLDER = "/replays";
  const DROPPED = "/dropped";
  const DATABASE = "zephyrion";
  const STORE = "replays";
  // A replay takes 13 bytes a tick: this is days of play.
  const MOST_BYTES = 64 * 1024 * 1024;
  // The names the game gives its replays ("2027-01-04_01-20-33.zreplay").
  const REPLAY_NAME = /^[\w-][\w.-]*\.zreplay$/;

  const list = document.getElementById("replays");
  const scores = document.getElementById("scores");
  const none = document.getElementById("replays-none");
  const notices = document.getElementById("notices");
  let database = null;
  const stored = new Map();  // each replay in the database: when it was last changed
  let writing = null;  // the write under way
  let again = false;  // and another asked for meanwhile
  let failed = false;  // and said so

  function notify(text) {
    const item = document.createElement("li");
    item.textContent = text;
    item.title = "Tap or click to put this away";
    item.addEventListener("click", () => item.remove());
    notices.append(item);
  }

  function storageFailed(error) {
    if (failed) return;
    failed = true;
    const why = error?.name === "QuotaExceededError" ? "it is full" : `it refuses them: ${error?.message || error}`;
    notify(`The browser's storage keeps no replays (${why}); the games of this visit are kept ` +
           "until the page closes.");
  }

  function request(call) {
    return new Promise((resolve, reject) => {
      const asked = call();
      asked.onsuccess = () => resolve(asked.result);
      asked.onerror = () => reject(asked.error);
    });
  }

  // What the database holds, as [name, { bytes, modified }] pairs.
  async function readStored() {
    database = await new Promise((resolve, reject) => {
      const opening = indexedDB.open(DATABASE, 1);
      opening.onupgradeneeded = () => opening.result.createObjectStore(STORE);
      opening.onsuccess = () => resolve(opening.result);
      opening.onerror = () => reject(opening.error);
      opening.onblocked = () => reject(new Error("another page holds an older database"));
    });
    // Both read in one transaction, so that the names and the entries match.
    const store = database.transaction(STORE).objectStore(STORE);
    const [names, entries] = await Promise.all([request(() => store.getAllKeys()),
                                                request(() => store.getAll())]);
    return names.map((name, i) => [name, entries[i]]);
  }
  // Started at once, while the game downloads.
  const reading = readStored().catch((error) => {
    database = null;
    storageFailed(error);
    return [];
  });

  function path(name) {
    return `${FOLDER}/${name}`;
  }

  // The replays in the folder: name and when each was last changed.
  function inFolder() {
    const found = new Map();
    for (const name of Module.FS.readdir(FOLDER)) {
      if (REPLAY_NAME.test(name)) found.set(name, Module.FS.stat(path(name)).mtime.getTime());
    }
    return found;
  }

  // Writes what changed in the folder since the last write into the database, in one go.
  function writeChanges() {
    const kept = inFolder();
    const changed = [...kept].filter(([name, modified]) => stored.get(name) !== modified);
    const gone = [...stored.keys()].filter((name) => !kept.has(name));
    if (changed.length === 0 && gone.length === 0) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const transaction = database.transaction(STORE, "readwrite");
      transaction.oncomplete = () => {
        for (const [name, modified] of changed) stored.set(name, modified);
        for (const name of gone) stored.delete(name);
        resolve();
      };
      transaction.onabort = () => reject(transaction.error);
      try {
        const store = transaction.objectStore(STORE);
        for (const [name, modified] of changed) {
          store.put({ bytes: Module.FS.readFile(path(name)), modified }, name);
        }
        for (const name of gone) store.delete(name);
      } catch (error) {
        reject(error);
        try {
          transaction.abort();
        } catch {
          // Already ended by what failed.
        }
      }
    });
  }

  // Keeps the folder in the database, one write at a time; then lists it anew.
  async function keep() {
    if (!window.Module?.calledRun) return;
    if (writing) {
      again = true;
      return;
    }
    if (database) {
      writing = (async () => {
        do {
          again = false;
          try {
            await writeChanges();
          } catch (error) {
            storageFailed(error);
          }
        } while (again);
      })();
      await writing;
      writing = null;
    }
    showList();
  }

  function download(name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([Module.FS.readFile(path(name))],
                                             { type: "application/octet-stream" }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function button(label, run) {
    const made = document.createElement("button");
    made.type = "button";
    made.textContent = label;
    made.addEventListener("click", run);
    return made;
  }

  // The score table, each game with a way to watch it while its replay is kept.
  function showScores(kept) {
    const table = JSON.parse(Module.ccall("zephyrion_scores", "string", [], []));
    scores.replaceChildren(...table.map((entry) => {
      const item = document.createElement("li");
      const ships = entry.shipsLost === 1 ? "1 ship lost" : `${entry.shipsLost} ships lost`;
      item.append(`${entry.score.toLocaleString("en")}, ${entry.reached}, ${ships}, ${entry.date}`);
      if (kept.has(entry.replay)) {
        item.append(button("Watch", () => watchKept(entry.replay)));
      }
      return item;
    }));
    document.getElementById("scores-title").hidden = table.length === 0;
  }

  // The score table, then the kept replays, newest first, each with its date, its size and
  // a download.
  function showList() {
    const kept = inFolder();
    showScores(kept);
    const names = [...kept.keys()].sort().reverse();
    document.getElementById("replays-title").hidden = names.length === 0;
    list.replaceChildren(...names.map((name) => {
      const item = document.createElement("li");
      const date = name.replace(/^(\d{4}-\d\d-\d\d)_(\d\d)-(\d\d)-\d\d/, "$1 $2:$3").replace(/\.zreplay$/, "");
      const size = Module.FS.stat(path(name)).size;
      item.append(`${date} (${Math.max(1, Math.round(size / 1024))} KB)`,
                  button("Watch", () => watchKept(name)),
                  button("Download", () => download(name)));
      item.dataset.replay = name;
      return item;
    }));
    none.hidden = names.length > 0;
  }

  // Watches a replay file (its name, and its bytes as a promise or at once) in the game's
  // viewer; a notice says why it cannot be, or where its playback leaves it.
  async function watchFile(name, read) {
    let bytes;
    try {
      bytes = await read();
    } catch (error) {
      notify(`${name} cannot be read: ${error.message || error}`);
      return;
    }
    const file = `${DROPPED}/replay`;
    Module.FS.writeFile(file, bytes);
    const answer = JSON.parse(Module.ccall("zephyrion_watch_replay", "string", ["string"], [file]));
    Module.FS.unlink(file);
    if (!answer.opened) {
      notify(`${name} cannot be watched: ${answer.why.replace(`${file}: `, "")}`);
    } else if (answer.problem) {
      notify(`${name} plays otherwise here than where it was recorded: ${answer.problem}`);
    }
  }

  function watchKept(name) {
    watchFile(name, () => Module.FS.readFile(path(name)));
  }

  function watchDropped(file) {
    if (!window.Module?.calledRun) return;
    if (file.size > MOST_BYTES) {
      notify(`${file.name} is too large for a replay (${(file.size / 1e6).toFixed(0)} MB; a replay ` +
             `has at most ${MOST_BYTES / 1024 / 1024} MiB)`);
      return;
    }
    watchFile(file.name, async () => new Uint8Array(await file.arrayBuffer()));
  }

  window.addEventListener("dragover", (event) => event.preventDefault());
  window.addEventListener("drop", (event) => {
    event.preventDefault();
    const file = event.dataTransfer?.files[0];
    if (file) watchDropped(file);
  });
  const picker = document.getElementById("replay-file");
  picker.addEventListener("change", () => {
    if (picker.files[0]) watchDropped(picker.files[0]);
    picker.value = "";
  });
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) keep();
  });

  return {
    // Before the game starts: the folder as the database holds it.
    async load() {
      Module.FS.mkdir(FOLDER);
      Module.FS.mkdir(DROPPED);
      for (const [name, { bytes, modified }] of await reading) {
        if (!REPLAY_NAME.test(name)) continue;
        try {
          Module.FS.writeFile(path(name), bytes);
          Module.FS.utime(path(name), modified, modified);
          stored.set(name, modified);
        } catch {
          // The page's memory is full: the rest stay in the database.
        }
      }
    },
    keep,
    showList,
  };
})();
