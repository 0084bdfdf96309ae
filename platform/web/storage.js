// The save files in the browser's localStorage, for LocalStorageFiles (web_services.cpp): one key
// a file ("korvane:" and the file's name), written whole. A value holds the file's bytes one a
// character; a value that holds other characters (written by hand) is read as UTF-8 text. A write
// that the browser refuses (storage full or blocked) keeps the last good value, returns false, and
// the page says so once.
var LibraryKvStorage = {
  $KvStorage: {
    warned: false,
    // localStorage, or null when the browser blocks it (its use throws then).
    store: function() {
      try {
        return window.localStorage;
      } catch (e) {
        return null;
      }
    },
    warnOnce: function() {
      if (KvStorage.warned) return;
      KvStorage.warned = true;
      if (window.korvaneBoot) window.korvaneBoot.showMessage(window.korvaneBoot.texts.storage);
    },
    // The bytes of a key's value, or null when there is none.
    bytes: function(key) {
      var store = KvStorage.store();
      var value = null;
      try {
        value = store ? store.getItem(key) : null;
      } catch (e) {
        KvStorage.warnOnce();
      }
      if (value === null) return null;
      var out = new Uint8Array(value.length);
      for (var i = 0; i < value.length; i++) {
        var c = value.charCodeAt(i);
        if (c > 255) return new TextEncoder().encode(value);
        out[i] = c;
      }
      return out;
    },
    text: function(pointer, length) {
      var parts = [];
      for (var i = 0; i < length; i += 8192) {
        parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(pointer + i, pointer + Math.min(length, i + 8192))));
      }
      return parts.join("");
    }
  },

  // The byte length of a key's value, or -1 when there is none.
  kv_web_storage_size__deps: ['$KvStorage'],
  kv_web_storage_size: function(key) {
    var bytes = KvStorage.bytes(UTF8ToString(key));
    return bytes === null ? -1 : bytes.length;
  },

  // Copies a key's value into `out` (at most `capacity` bytes); the bytes copied, -1 when none.
  kv_web_storage_read__deps: ['$KvStorage'],
  kv_web_storage_read: function(key, out, capacity) {
    var bytes = KvStorage.bytes(UTF8ToString(key));
    if (bytes === null) return -1;
    var n = Math.min(bytes.length, capacity);
    HEAPU8.set(bytes.subarray(0, n), out);
    return n;
  },

  kv_web_storage_write__deps: ['$KvStorage'],
  kv_web_storage_write: function(key, data, length) {
    var store = KvStorage.store();
    try {
      if (!store) throw new Error("no storage");
      store.setItem(UTF8ToString(key), KvStorage.text(data, length));
      return 1;
    } catch (e) {
      KvStorage.warnOnce();
      return 0;
    }
  }
};
mergeInto(LibraryManager.library, LibraryKvStorage);
