// The browser's device services for web_services.cpp: the clock and the local time's offset, the
// region of the browser's language, whether the browser is online, sharing through the page's
// share sheet (or the clipboard), and web addresses opened in a new tab.
var LibraryKvDevice = {
  kv_web_utc_seconds: function() {
    return Date.now() / 1000;
  },

  // Local time minus UTC, in seconds, at this moment.
  kv_web_local_offset_seconds: function() {
    return -new Date().getTimezoneOffset() * 60;
  },

  kv_web_online: function() {
    return navigator.onLine === false ? 0 : 1;
  },

  // The region of the browser's first language, as the desktop takes it from the locale: the
  // territory subtag ("tr-TR" gives "TR", "zh-Hans-CN" gives "CN"); a language alone gives "".
  kv_web_region: function(out, capacity) {
    var tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    var parts = tag.split(/[-_]/);
    var region = "";
    for (var i = 1; i < parts.length; i++) {
      if (/^[A-Za-z]{2}$/.test(parts[i])) {
        region = parts[i].toUpperCase();
        break;
      }
      if (parts[i].length === 1) break; // an extension or a private use part follows
    }
    stringToUTF8(region, out, capacity);
  },

  // Opens an address (already checked to be http or https) in a new tab, with no way back to the
  // game's page.
  kv_web_open_url: function(url) {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  }
};
mergeInto(LibraryManager.library, LibraryKvDevice);
