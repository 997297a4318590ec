// pre.js -- the game folder in the page (put before the game's module code, so
// FS and IDBFS are in reach).
//
// The game folder is /game, kept in the browser's IndexedDB (IDBFS): the
// settings, the preferences and the saves, written by the game's own file
// steps. A file's flush and the folder's flush (fsync) wait in the game's
// thread until the whole folder is in IndexedDB, in one transaction, so what
// a closed or crashed tab leaves is the folder as it stood at one of the
// game's flushes: a save is whole old or whole new.
//
// The pictures, sounds and manual (about 11 MB, read-only) come with the page
// into /pack, in memory only, and the game folder links to them
// (kitEnterGameFolder makes the links). Keeping them out of IndexedDB spares
// every player 11 MB of storage and every sync a walk through them: the
// folder's walk for a sync skips links, so only the game's own files are
// ever compared and written.
'use strict';

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
    Module['FS'] = FS;
    var walk = function (mount, callback) {
        var entries = {};
        var check = [mount.mountpoint];
        while (check.length) {
            var folder = check.pop();
            var names;
            try {
                names = FS.readdir(folder);
            } catch (e) {
                return callback(e);
            }
            for (var i = 0; i < names.length; ++i) {
                if (names[i] === '.' || names[i] === '..') {
                    continue;
                }
                var path = PATH.join2(folder, names[i]);
                var stat;
                try {
                    stat = FS.lstat(path);
                } catch (e) {
                    return callback(e);
                }
                if (FS.isLink(stat.mode)) {
                    continue;
                }
                if (FS.isDir(stat.mode)) {
                    check.push(path);
                }
                entries[path] = { 'timestamp': stat.mtime };
            }
        }
        return callback(null, { type: 'local', entries: entries });
    };
    IDBFS.getLocalSet = walk;
    // The page asks before it is closed only while there is play that no
    // flush of the game's has kept since.
    var syncfs = IDBFS.syncfs;
    // False once the browser refused IndexedDB at the start.
    var keeping = true;
    IDBFS.syncfs = function (mount, populate, callback) {
        if (!keeping) {
            return callback(null);
        }
        syncfs(mount, populate, function (error) {
            if (!error && !populate && Module['onFolderKept']) {
                Module['onFolderKept']();
            }
            callback(error);
        });
    };

    FS.mkdir('/game');
    FS.mount(IDBFS, {}, '/game');
    addRunDependency('game-folder');
    FS.syncfs(true, function (error) {
        if (error) {
            // Private windows of some browsers refuse IndexedDB: the game
            // still plays, with saves that last as long as the page (its
            // flushes then have nothing to wait for).
            keeping = false;
            err('Tolvane-Ultimate: the saves cannot be kept in this browser (' + error +
                '); they last only until the page is closed.');
        }
        removeRunDependency('game-folder');
    });
});
