// The page's own words in German and English; the page speaks the first of the browser's
// languages that it knows, English when it knows none of them. The magazine itself is German.
'use strict';

window.zorbantWords = (() => {
  const words = {
    de: {
      back: '← Zur Ausgabe',
      openFolder: 'Ausgabe-Ordner öffnen…',
      openFolderTitle: 'Eine eigene Ausgabe aus einem Ordner lesen (sie bleibt in diesem Browser)',
      openZip: 'Zip öffnen…',
      openZipTitle:
        'Eine Ausgabe aus einer Zip-Datei oder einem Diskettenabbild (.img) lesen (sie bleibt in diesem Browser)',
      demo: 'Demo-Ausgabe',
      demoTitle: 'Neu starten mit der Demo-Ausgabe',
      thisIssue: 'Diese Ausgabe',
      thisIssueTitle: 'Neu starten mit der Ausgabe dieser Seite',
      restart: 'Neu starten',
      restartTitle: 'Das Magazin mit derselben Ausgabe neu starten',
      screenshot: 'Bildschirmfoto',
      screenshotTitle: 'Den Bildschirm in seiner eigenen Größe als PNG speichern',
      record: 'Aufnehmen',
      recordTitle:
        'Neu starten und jede Eingabe aufnehmen; noch einmal drücken beendet die Aufnahme und speichert sie',
      stopRecording: 'Aufnahme beenden',
      stopRecordingTitle: 'Die Aufnahme beenden und als Textdatei speichern (zorbant --replay DATEI spielt sie ab)',
      recordNeedsSecurePage: 'Aufnehmen geht nur auf einer sicheren Seite: über https, von localhost oder als Datei.',
      fullscreen: 'Vollbild',
      fullscreenTitle: 'Vollbild (Alt+Enter)',
      loading: 'Lädt…',
      screen: 'Der Bildschirm des Magazins',
      starting: 'Startet…',
      stillLoading: 'Das Magazin lädt noch: bitte gleich noch einmal versuchen.',
      demoRunning: 'Demo-Ausgabe',
      ownRunning: 'Deine Ausgabe',
      noFullscreen: 'Der Browser hat das Vollbild verweigert.',
      ended: 'Das Magazin ist beendet.',
      stopped: 'Das Magazin wurde angehalten (Strg+Pause).',
      noHeap: 'Dem Magazin ist der Heap-Speicher ausgegangen (Exit-Code 203).',
      exitCode: (code) => 'Das Magazin endete mit Exit-Code ' + code + '.',
      noIssue: (where) => 'Keine Ausgabe in ' + where + ': wähle den Ordner mit pics/layout0.s13.',
      reading: (where) => 'Lese ' + where + '…',
      cannotRead: (where, why) =>
        where + ' ist nicht lesbar (' + why + '): noch einmal versuchen oder etwas anderes wählen.',
      cannotReadZip: (where, why) =>
        where + ' ist nicht lesbar (' + why + '): eine andere Zip-Datei wählen.',
      chosenFolder: 'dem gewählten Ordner',
      droppedFolder: 'dem abgelegten Ordner',
      notZip: 'keine Zip-Datei',
      damagedZip: 'beschädigte Zip-Datei',
      unknownPacking: (name) => name + ' ist auf unbekannte Art gepackt',
    },
    en: {
      back: '← Back to the issue',
      openFolder: 'Open issue folder…',
      openFolderTitle: 'Read an issue folder of your own (it stays in this browser)',
      openZip: 'Open zip…',
      openZipTitle: "Read an issue from a zip file or a floppy's disk image (.img) (it stays in this browser)",
      demo: 'Demo issue',
      demoTitle: 'Start again on the demo issue',
      thisIssue: 'This issue',
      thisIssueTitle: "Start again on this page's issue",
      restart: 'Start again',
      restartTitle: 'Start the magazine again on the same issue',
      screenshot: 'Screenshot',
      screenshotTitle: 'Save the screen as a PNG at its own size',
      record: 'Record',
      recordTitle: 'Start again and record every input; press again to stop and save the recording',
      stopRecording: 'Stop recording',
      stopRecordingTitle: 'Stop recording and save it as a text file (zorbant --replay FILE plays it back)',
      recordNeedsSecurePage: 'Recording needs a secure page: https, localhost or a file.',
      fullscreen: 'Fullscreen',
      fullscreenTitle: 'Fullscreen (Alt+Enter)',
      loading: 'Loading…',
      screen: "The magazine's screen",
      starting: 'Starting…',
      stillLoading: 'The magazine is still loading: try again in a moment.',
      demoRunning: 'Demo issue',
      ownRunning: 'Your issue',
      noFullscreen: 'The browser refused fullscreen.',
      ended: 'The magazine has ended.',
      stopped: 'The magazine was stopped (Ctrl-Break).',
      noHeap: 'The magazine ran out of heap memory (exit code 203).',
      exitCode: (code) => 'The magazine ended with exit code ' + code + '.',
      noIssue: (where) => 'No issue in ' + where + ': choose the folder that holds pics/layout0.s13.',
      reading: (where) => 'Reading ' + where + '…',
      cannotRead: (where, why) =>
        'Could not read ' + where + ' (' + why + '): try again or choose another.',
      cannotReadZip: (where, why) =>
        'Could not read ' + where + ' (' + why + '): choose another zip file.',
      chosenFolder: 'the chosen folder',
      droppedFolder: 'the dropped folder',
      notZip: 'not a zip file',
      damagedZip: 'damaged zip file',
      unknownPacking: (name) => name + ' is packed in an unknown way',
    },
  };
  const languages = navigator.languages && navigator.languages.length
    ? navigator.languages : [navigator.language || 'en'];
  let language = 'en';
  for (const wanted of languages) {
    const base = String(wanted).toLowerCase().split('-')[0];
    if (words[base]) {
      language = base;
      break;
    }
  }
  return { language, words: words[language] };
})();
