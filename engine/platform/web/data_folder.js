// The data folder of a page (the store, the log, analytics): files in memory while the game runs, kept in the
// browser's IndexedDB. They are read back from there before the game starts, and copied there after every save
// point (Module.pokkoDataWritten, called by the game) and whenever the page is hidden, so a closed tab or a
// phone that drops the page loses nothing that was saved.
(function () {
  var folder = '/persistent';  // the game's data folder is XDG_DATA_HOME/pokko
  var copying = false, copyAgain = false;

  Module.preRun = [].concat(Module.preRun || [], function () {
    ENV.XDG_DATA_HOME = folder;
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('pokko-data-folder');
    FS.syncfs(true, function (error) {
      if (error) console.warn('Saved progress could not be read from this browser: ' + error);
      removeRunDependency('pokko-data-folder');
    });
  });

  // One copy at a time; writes made during a copy are taken by one more copy right after it.
  Module.pokkoDataWritten = function () {
    if (copying) {
      copyAgain = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn('Progress could not be saved in this browser: ' + error);
      if (copyAgain) {
        copyAgain = false;
        Module.pokkoDataWritten();
      }
    });
  };

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.calledRun) Module.pokkoDataWritten();
  });
  window.addEventListener('pagehide', function () {
    if (Module.calledRun) Module.pokkoDataWritten();
  });
})();
