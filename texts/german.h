/*
 * Supplies the constant table that TextsIn returns for every Language value other than English,
 * which makes it the fallback as well as the German choice. LanguageOfCode tries it first, so "de"
 * matches at once while "en" goes on to the next table. Many entries are not whole messages but
 * reasons, lower-case and without a full stop, meant to fill the last {} of another entry such as
 * cannotLoad or cannotReadRecording. A message can therefore take two passes through Filled, first
 * the reason and then the line around it. TextTable must already be declared here, which texts.h
 * ensures by its include order.
 */
#pragma once
// The German texts: the game as it was made (texts.h holds the table).
namespace texts {

// A \x escape swallows every hex digit after it, so a literal is closed and reopened where the
// next letter is one of a to f: "Zur\xFC" "ck" keeps the c out of the escape. Escapes are resolved
// before neighbouring literals are joined, so the split leaves no trace in the text. Entries must
// keep the order of TextTable's fields, and one left out would compile as a null pointer. Some
// wordings fit each other: limitInFrames with 500 gives "500 Bildern", the case that "ihrer Grenze
// von {}" needs. In anotherGameRecords the {} follows "auf" directly because its value brings its
// own leading space.
inline constexpr TextTable kGerman = {
    .code = "de",
    .pictureFolder = "",

    .errorCaption = "Error",
    .windowCreationFailed = "Fehler beim Erzeugen des Fenster",
    .displayObjectFailed = "Fehler beim Anlegen des DirectDraw-Objekts",
    .displayCooperativeLevelFailed = "Fehler beim Setzen des Kooperationsebene",
    .displayModeFailed = "Fehler beim Setzen des Anzeigemodus 1024x768x16",
    .primarySurfaceFailed = "Fehler beim Anlegen der prim\xE4ren Oberfl\xE4"
                            "che",
    .backBufferFailed = "Fehler beim Anlegen des Puffers",
    .inputObjectFailed = "Fehler beim Anlegen des DirectInput8-Objekts",
    .keyboardDeviceFailed = "Fehler beim Anlegen des Tastatur-Ger\xE4"
                            "ts",
    .mouseDeviceFailed = "Fehler beim Anlegen des Mouse-Ger\xE4"
                         "ts",
    .dataFormatFailed = "Fehler beim Setzen des Datenformats",
    .inputCooperativeLevelFailed = "Fehler beim Setzen des Kooperationsebene (DirectInput)",
    .tooManySounds = "Maximale Anzahl an Sounds erreicht",
    .soundFileLoadFailed = "Fehler beim Laden der Datei",
    .soundEffectMissing = "Soundeffekt nicht vorhanden",
    .startUpNoDataFolder = "Fehler beim Finden des Datenordners (GFX). Gesucht in:",
    .startUpDataFolderNotEntered = "Fehler beim \xD6"
                                   "ffnen des Datenordners",
    .startUpRecordingInsideData = "Fehler beim Anlegen der Aufnahme im Datenordner",
    .startUpRecordingNotStarted = "Fehler beim Anlegen der Aufnahme",
    .startUpReplayNotStarted = "Fehler beim Lesen der Aufnahme",
    .startUpNoDisplay = "Fehler beim Starten der Anzeige",

    .usage =
        "Aufruf: zozez [--window] [--data DIR] [--record FILE | --replay FILE | --timedemo FILE] "
        "[--language de|en] [--help] [--version]\n"
        "  --window          im Fenster spielen statt im Vollbild\n"
        "                    (Alt+Enter oder F11 wechseln jederzeit)\n"
        "  --data DIR        der Ordner mit GFX/, SFX/ und Crosshair2.cur\n"
        "  --record FILE     das gespielte Spiel in FILE aufzeichnen\n"
        "  --replay FILE     ein aufgezeichnetes Spiel abspielen\n"
        "  --timedemo FILE   ein aufgezeichnetes Spiel so schnell wie m\xF6glich abspielen\n"
        "                    und die Bilder je Sekunde ausgeben\n"
        "  --language de|en  die Sprache des Spiels (sonst die des Systems)\n"
        "  --help            diesen Text zeigen\n"
        "  --version         die Version zeigen\n",
    .unknownOption = "unbekannte oder unvollst\xE4ndige Option: {}",
    .optionNeedsFile = "unvollst\xE4ndige Option: {} braucht eine Datei (FILE)",
    .replayOptionsExclude =
        "{} und {} schlie\xDF"
        "en einander aus: nur eine von --record, --replay und --timedemo angeben",
    .unknownLanguage = "--language {}: unbekannte Sprache; de oder en angeben",
    .recordsIntoData = "zeichnet nicht in {} auf: die Datei l\xE4ge im Datenordner {}, den das "
                       "Spiel nur liest; einen Ort au\xDF"
                       "erhalb angeben",
    .recordingIncomplete = "die Aufzeichnung {} konnte nicht abgeschlossen werden: {}",
    .dataOptionWithoutGfx = "--data {}: darin ist kein Ordner GFX/; den Ordner mit GFX/ angeben",
    .noDataFolder = "kein Datenordner mit GFX/ gefunden; durchsucht: {}; einen mit --data DIR "
                    "angeben",
    .cannotEnterDataFolder = "der Datenordner {} ist nicht zug\xE4nglich: {}",

    .pageLoading = "Das Spiel wird geladen \x85",
    .pageLoadFailed = "Das Spiel konnte nicht geladen werden ({}).",
    .pageNoUnpacking = "dieser Browser kann keine gepackten Dateien entpacken",
    .pageMenuButton = "Men\xFC",
    .pageMenuHint = "Zur\xFC"
        "ck zum Hauptmen\xFC (Esc)",
    .pageFullscreenButton = "Vollbild",
    .pageSmoothButton = "Weich",
    .pageSharpButton = "Scharf",
    .pageSmoothHint = "Weich skalieren",
    .pageSharpHint = "Scharf skalieren",
    .pageTurnHint = "F\xFCr ein gr\xF6\xDF"
        "eres Bild das Ger\xE4t quer halten.",
    .pageTouchHint = "Tippen schie\xDF"
        "t, ein zweiter Finger l\xE4"
        "dt nach.",
    .pageLockedHint = "Esc gibt die Maus frei.",
    .pageClickHint = "Ein Klick ins Bild \xFC"
        "bernimmt die Maus.",
    .pageFrameStats = "Bild {} ms \xB7 {} Bilder/s",
    .pageDecimalSeparator = ",",
    .pageMessageOk = "OK",
    .pageEndedTitle = "Spiel beendet",
    .pageEndedText = "Das Spiel ist beendet.",
    .pageEndedAfterError = "Das Spiel wurde nach einem Fehler beendet (Status {}).",
    .pagePlayAgain = "Noch einmal spielen",
    .pageRetryLoading = "Noch einmal versuchen",
    .pageNoConnection = "keine Verbindung",
    .pageNewVersion = "Neue Version laden",
    .pageNewVersionTitle = "Eine neue Version ist bereit: die Seite neu laden",
    .pageAppName = "Zozez \x96 Schie\xDF"
                   "bude am See",
    .pageAppDescription = "Raben, Boote und ein Fisch: eine Schie\xDF"
                          "bude am See.",
    .pageNoOfflineCopy = "keine Offline-Kopie: {}",

    .cannotLoad = "{} kann nicht geladen werden: {}",
    .notARegularFile = "keine gew\xF6hnliche Datei",
    .largerThanBytes = "gr\xF6\xDF" "er als {} Bytes",
    .notReadToItsEnd = "konnte nicht bis zum Ende gelesen werden",
    .unknownFailure = "unbekannter Fehler",
    .unsupportedBmpLayout = "nicht unterst\xFCtzter BMP-Aufbau",
    .pictureSideOutOfRange = "eine Seite des Bildes liegt au\xDF" "erhalb des Erlaubten",
    .tooManyPixels = "das Bild hat zu viele Pixel",
    .headersPastTheEnd = "die Kopfdaten reichen \xFC" "ber das Ende der Datei hinaus",
    .pixelsInsideTheHeaders = "die Pixel beginnen innerhalb der Kopfdaten",
    .pixelsPastTheEnd = "die Pixel reichen \xFC" "ber das Ende der Datei hinaus",
    .unsupportedColourMasks = "nicht unterst\xFCtzte BMP-Farbmasken",
    .notABmpFile = "keine BMP-Datei",
    .colourIndexOutsidePalette = "der Farbindex eines Pixels liegt au\xDF" "erhalb der Palette",
    .soundTooLong = "der Klang ist l\xE4nger als erlaubt",
    .soundDecodesTooLarge = "der Klang wird entpackt gr\xF6\xDF" "er als erlaubt",
    .unsupportedWavFormat = "nicht unterst\xFCtztes WAV-Format",
    .notAWavFile = "keine WAV-Datei, oder ein Abschnitt reicht \xFC" "ber ihr Ende hinaus",
    .soundTooLargeToConvert = "der Klang ist zu gro\xDF zum Umwandeln",
    .notACursorFile = "keine Cursor-Datei, die wir lesen k\xF6nnen",
    .cannotReadRecording = "die Aufnahme {} kann nicht gelesen werden: {}",
    .notARecording = "{} ist keine Aufnahme dieses Spiels ({})",
    .atLine = "Zeile {}: {}",
    .recordingCutOff = "abgeschnitten: kein Zeilenumbruch an ihrem Ende",
    .notTheFirstLine = "nicht die erste Zeile einer Aufnahme",
    .recordingEmpty = "die Datei ist leer",
    .secondEnd = "ein zweites end",
    .lineAfterTheEnd = "eine Zeile nach end",
    .seedFirst = "seed muss zuerst kommen",
    .noEndLine = "die Zeile end fehlt",
    .secondSeed = "ein zweites seed",
    .seedNotANumber = "seed ist keine Zahl von 0 bis 4294967295",
    .endNotAFrameCount = "end nennt keine Zahl von Bildern von 0 bis {}",
    .endBeforeFrame = "end liegt vor Bild {}",
    .notAnInput = "weder eine Eingabe noch seed noch end",
    .whenOutOfRange = "das Bild oder die Abfrage ist keine Zahl im erlaubten Bereich",
    .outOfOrder = "nicht in der Reihenfolge: nach {}",
    .valueOutOfRange = "ein Wert au\xDF" "erhalb des erlaubten Bereichs",
    .cannotWriteRecording = "die Aufnahme {} kann nicht geschrieben werden: {}",
    .recordingIsAFolder = "das ist ein Ordner",
    .notAFileOrDevice = "weder eine gew\xF6hnliche Datei noch ein Ger\xE4t",
    .anotherGameRecords =
        "ein anderes Spiel zeichnet gerade darin auf{}; es enden lassen oder eine andere Datei "
        "angeben",
    .recordingNotOpen = "die Aufnahme ist nicht ge\xF6" "ffnet",
    .recordingAbandoned =
        "die Aufnahme {} konnte nicht abgeschlossen werden; nichts wurde geschrieben",
    .recordingAtItsLimit =
        "die Aufnahme {} endet bei Bild {}, ihrer Grenze von {}; der Rest des Spiels wird nicht "
        "aufgezeichnet",
    .limitInBytes = "{} Bytes",
    .limitInFrames = "{} Bildern",
    .cannotWriteIt = "sie kann nicht geschrieben werden: {}",
    .recordingStopped =
        "die Aufnahme {} kann nicht geschrieben werden: {}; das Spiel l\xE4uft ohne Aufnahme "
        "weiter",
    .noUsableDisplay = "keine nutzbare Anzeige ({}): {}",
    .displayDoesNotAnswer = "DISPLAY={} antwortet nicht",
    .displayNotSet = "DISPLAY ist nicht gesetzt",
    .displayLost = "die Verbindung zur Anzeige ist abgerissen",
    .startingVideo = "Starten des Videosystems",
    .creatingWindow = "Anlegen des Fensters",
    .creatingRenderer = "Anlegen des Renderers",
    .startingControllers = "Starten der Gamecontroller",
    .makingClassCursor = "Anlegen des Cursors der Fensterklasse",
    .windowKeepsNoIcon = "das Fenster bleibt ohne Symbol: GFX/Icon.bmp konnte nicht gelesen werden",
    .pointerStaysUnderWayland =
        "unter Wayland kann der Zeiger nicht versetzt werden; er bleibt, wo er ist",
    .heldBackCopyFailed = "eine zur\xFC" "ckgehaltene Kopie schlug fehl: {}",
    .pageHoldsNoData = "die Seite enth\xE4lt keinen Datenordner unter {}",
};

}  // namespace texts
