#!/usr/bin/python3
"""End-to-end run of the real quorvena program.

A private X server (Xvfb), real input events (xdotool) and a store made by the store tool in a
temporary folder. After each step the test reads the store's rows and a few pixels of the
window, and waits for what it expects with a deadline, never longer.

usage: e2e_quorvena.py QUORVENA QUORVENA_STORE
exit code: 0 passed, 1 failed, 77 skipped (no Xvfb or no xdotool on this machine)
"""

import os
import pathlib
import re
import select
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77
WAIT = 15.0          # the longest one wait may take, in seconds


class Failed(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failed(what)


def poll(probe, what, timeout=WAIT):
    """Calls probe until it gives a true value, which it returns; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failed(f"waited {timeout:g} s for {what}")
        time.sleep(0.05)


# ---- Places: twips within a container, 15 twips a pixel ----

def px(twips):
    return int(twips / 15)


class Rect:
    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def inside(self, left, top, width, height):
        """A child's place, in twips from this container's corner."""
        return Rect(self.x + px(left), self.y + px(top), px(width), px(height))


# Every control of the catalogue window lies in its frame, placed 60 twips above the client area.
FRAME = Rect(0, px(-60), px(11925), px(8655))
NAVIGATION_BAR = FRAME.inside(7080, 6840, 2490, 270)
BAR_BUTTON_WIDTH = 18     # First, Previous, the caption, Next, Last
NAVIGATION_CAPTION = Rect(NAVIGATION_BAR.x + 2 * BAR_BUTTON_WIDTH, NAVIGATION_BAR.y,
                          NAVIGATION_BAR.width - 4 * BAR_BUTTON_WIDTH, NAVIGATION_BAR.height)
IMAGE_FOTO = FRAME.inside(2760, 1440, 6075, 4680)
LABEL_PESQUISA = FRAME.inside(480, 2370, 855, 300)
SEARCH_PANEL = FRAME.inside(1920, 2280, 2055, 4575)
OPTION_CAPITULO = SEARCH_PANEL.inside(1560, 1440, 255, 285)
BOTAO_PESQUISA = SEARCH_PANEL.inside(720, 2280, 570, 570)
BOT_FECHA_PESQUISA = SEARCH_PANEL.inside(480, 4080, 975, 285)
LABEL_MARCA = FRAME.inside(9600, 7560, 270, 255)
LABEL_DESMARCA = FRAME.inside(9600, 7800, 255, 255)
LABEL_GO_MARCA = FRAME.inside(9600, 8040, 255, 210)
TEXT_NOME_DOC = FRAME.inside(2040, 240, 7935, 375)
CMD_ADD = FRAME.inside(9960, 6720, 540, 540)
CMD_UPDATE = FRAME.inside(10560, 6120, 1020, 465)
CMD_DELETE = FRAME.inside(10560, 7080, 990, 435)
IMPORT_PANEL = FRAME.inside(1920, 2280, 2355, 4035)
FILE1 = IMPORT_PANEL.inside(105, 990, 2115, 810)
FILE2 = IMPORT_PANEL.inside(90, 2835, 2145, 840)
LABEL_MUSICA = FRAME.inside(3120, 6960, 390, 255)     # "ON" and "OFF" share the spot
LABEL_RESUMO = FRAME.inside(435, 6465, 945, 300)
BOT_LABEL_SAI = FRAME.inside(10560, 8040, 465, 390)
BACKDROP_SPOT = (680, 250)    # only the backdrop lies here: a pointer move resets the highlights
FAREWELL = Rect(0, 0, px(7125), px(6015))     # the farewell window's client area
LABEL_SAIDA = FAREWELL.inside(5760, 5280, 750, 375)   # "Exit"

CATALOGUE_TITLE = "^Quorvena  "
MUSIC_TITLE = "^Quorvena Night Suite$"
FAREWELL_TITLE = "^Quorvena, a catalogue of works"
READ_ONLY_TITLE = "^Ficha do Autor$"


def exactly(title):
    return "^" + re.escape(title) + "$"


# ---- Pictures ----

class Picture:
    """An uncompressed 24- or 32-bit BMP, as the store holds the pages' pictures."""

    def __init__(self, data):
        check(data[:2] == b"BM", "a stored picture is not a BMP")
        self.offset = struct.unpack_from("<I", data, 10)[0]
        self.width, self.height = struct.unpack_from("<ii", data, 18)
        self.bytes_per_pixel = struct.unpack_from("<H", data, 28)[0] // 8
        check(self.bytes_per_pixel in (3, 4), "a stored picture is not a 24- or 32-bit BMP")
        self.stride = (self.width * self.bytes_per_pixel + 3) // 4 * 4
        self.data = data

    def pixel(self, x, y):
        row = self.height - 1 - y if self.height > 0 else y
        at = self.offset + row * self.stride + x * self.bytes_per_pixel
        blue, green, red = self.data[at:at + 3]
        return red, green, blue


def write_bmp(path, width, height, colour_at):
    stride = (width * 3 + 3) // 4 * 4
    rows = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            red, green, blue = colour_at(x, y)
            row += bytes((blue, green, red))
        rows += row + b"\0" * (stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as file:
        file.write(header + info + rows)


class Screenshot:
    """One window's pixels, from xwd's dump (ZPixmap, 24 or 32 bits a pixel)."""

    def __init__(self, data):
        fields = struct.unpack_from(">25I", data, 0)
        header_size, pixmap_format = fields[0], fields[2]
        self.width, self.height = fields[4], fields[5]
        byte_order, bits_per_pixel, self.stride = fields[7], fields[11], fields[12]
        self.masks = fields[14:17]
        ncolours = fields[19]
        check(pixmap_format == 2 and bits_per_pixel in (24, 32), "xwd gave an unexpected pixel format")
        self.bytes_per_pixel = bits_per_pixel // 8
        self.order = "little" if byte_order == 0 else "big"
        self.pixels = data[header_size + 12 * ncolours:]

    def pixel(self, x, y):
        at = y * self.stride + x * self.bytes_per_pixel
        value = int.from_bytes(self.pixels[at:at + self.bytes_per_pixel], self.order)
        return tuple((value & mask) >> ((mask & -mask).bit_length() - 1) for mask in self.masks)

    def region(self, rect):
        return [self.pixel(x, y) for y in range(rect.y, rect.y + rect.height)
                for x in range(rect.x, rect.x + rect.width)]


def close_colours(a, b, tolerance=3):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


# ---- The store ----

PAGE_FIELDS = ("NPag", "Capitulo", "SubCapitulo", "ValorObra", "pagina", "Imagem", "Marca", "NomeDoc")


def read_pages(store):
    """Every row of Geral in row order, as dicts; read-only, so the program's writes are not held up."""
    connection = sqlite3.connect(pathlib.Path(store).as_uri() + "?mode=ro", uri=True, timeout=5)
    try:
        connection.row_factory = sqlite3.Row
        rows = connection.execute(f"SELECT rowid, {', '.join(PAGE_FIELDS)} FROM Geral ORDER BY rowid")
        return [dict(row) for row in rows]
    finally:
        connection.close()


def integrity(store):
    connection = sqlite3.connect(pathlib.Path(store).as_uri() + "?mode=ro", uri=True, timeout=5)
    try:
        return connection.execute("PRAGMA integrity_check").fetchone()[0]
    finally:
        connection.close()


def field_matches(expected, actual):
    """An expected value may be a predicate, for a field the program writes in its own way."""
    return expected(actual) if callable(expected) else actual == expected


def row_difference(expected, actual):
    """What first differs between the rows expected and those read, or None."""
    if len(expected) != len(actual):
        return f"{len(actual)} rows instead of {len(expected)}"
    for want, have in zip(expected, actual):
        for field, value in want.items():
            if not field_matches(value, have.get(field)):
                shown = "not as expected" if callable(value) else f"instead of {repr(value)[:80]}"
                return f"row {want['rowid']} field {field}: {repr(have.get(field))[:80]} {shown}"
    return None


# ---- The session: X server, sound server, the program, and the input events ----

class Session:
    def __init__(self, quorvena, store_tool):
        self.quorvena = os.path.abspath(quorvena)
        self.store_tool = os.path.abspath(store_tool)
        self.folder = tempfile.mkdtemp(prefix="quorvena-e2e-")
        self.store = os.path.join(self.folder, "KT.qzd")
        self.log = open(os.path.join(self.folder, "session.log"), "w")
        self.started = []       # our own processes, stopped in reverse order
        self.program = None
        self.sound_server = False
        home = os.path.join(self.folder, "home")
        runtime = os.path.join(self.folder, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        self.env = {key: value for key, value in os.environ.items()
                    if not key.startswith(("QT_", "PULSE_", "XDG_", "DISPLAY", "WAYLAND", "DBUS_"))}
        self.env.update(HOME=home, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
                        PULSE_RUNTIME_PATH=os.path.join(runtime, "pulse"),
                        PULSE_SERVER="unix:" + os.path.join(runtime, "pulse", "native"))

    def start(self, command, **options):
        process = subprocess.Popen(command, env=self.env, stdout=self.log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, **options)
        self.started.append(process)
        return process

    def start_x_server(self):
        """Xvfb on a display number it picks itself, so parallel runs never clash."""
        reader, writer = os.pipe()
        self.start(["Xvfb", "-displayfd", str(writer), "-screen", "0", "1024x768x24",
                    "-nolisten", "tcp", "-noreset"], pass_fds=(writer,))
        os.close(writer)
        number = b""
        deadline = time.monotonic() + WAIT
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([reader], [], [], max(0.0, deadline - time.monotonic()))
            check(ready, "Xvfb did not name its display in time")
            chunk = os.read(reader, 16)
            check(chunk, "Xvfb ended before naming its display")
            number += chunk
        os.close(reader)
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def start_sound_server(self):
        """A private PulseAudio with a null sink, so the music really plays; none when not installed."""
        if not shutil.which("pulseaudio") or not shutil.which("pactl"):
            return
        socket = self.env["PULSE_SERVER"][len("unix:"):]
        os.makedirs(os.path.dirname(socket), mode=0o700)
        self.start(["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--system=false",
                    "--disallow-exit", "--disable-shm=yes", "-n",
                    f"--load=module-native-protocol-unix socket={socket} auth-anonymous=1",
                    "--load=module-null-sink sink_name=e2e_null", "--load=module-always-sink"])
        poll(lambda: self.run(["pactl", "info"]).returncode == 0, "the private sound server")
        self.sound_server = True

    def run(self, command, text=True):
        try:
            return subprocess.run(command, env=self.env, capture_output=True, text=text, timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise Failed(f"{command[0]} {command[1]} took more than {WAIT:g} s")

    def start_program(self):
        self.program = self.start([self.quorvena], cwd=self.folder)

    def stop(self):
        for process in reversed(self.started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.log.close()

    # -- windows and input --

    def xdotool(self, *arguments):
        result = self.run(["xdotool", *arguments])
        check(result.returncode == 0 or arguments[0] == "search",
              f"xdotool {' '.join(arguments)}: {result.stderr.strip()}")
        return result.stdout.split()

    def visible_windows(self):
        """{window: title} of every window shown with a title. Titles are compared here, since
        xdotool's own matching ignores letter case and "Music off!" is not "Music OFF!"."""
        titles = {}
        for window in self.xdotool("search", "--onlyvisible", "--name", ""):
            result = self.run(["xdotool", "getwindowname", window])
            title = result.stdout[:-1] if result.stdout.endswith("\n") else result.stdout
            if result.returncode == 0 and title:
                titles[window] = title
        return titles

    def windows(self, pattern):
        return [window for window, title in self.visible_windows().items() if re.search(pattern, title)]

    def expect_only(self, *patterns):
        """No window but these is shown: an unexpected box fails the step that brought it."""
        others = [title for title in self.visible_windows().values()
                  if not any(re.search(pattern, title) for pattern in patterns)]
        check(not others, f"unexpected windows shown: {others}")

    def wait_window(self, title, what):
        return poll(lambda: self.windows(title), what)[0]

    def wait_gone(self, title, what):
        poll(lambda: not self.windows(title), f"{what} to close")

    # No --sync: xdotool would wait forever for a move onto the spot the pointer is on. The
    # server takes the events in order, so the click lands where the pointer was moved.
    def click(self, window, point):
        x, y = point
        self.xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")

    def point_at(self, window, point):
        x, y = point
        self.xdotool("mousemove", "--window", window, str(x), str(y))

    def type_into(self, window, *keys, text=None):
        """Keys (xdotool names) and then text, into the window, which takes the keyboard first."""
        self.xdotool("windowfocus", "--sync", window)
        if keys:
            self.xdotool("key", "--clearmodifiers", *keys)
        if text is not None:
            self.xdotool("type", "--delay", "15", text)

    def answer_box(self, title, key="Return", what=None):
        """Waits for a message or input box by its exact title and answers it with a key."""
        pattern = exactly(title)
        box = self.wait_window(pattern, what or f'the box "{title}"')
        self.type_into(box, key)
        self.wait_gone(pattern, f'the box "{title}"')

    def screenshot(self, window):
        result = self.run(["xwd", "-id", window, "-silent"], text=False)
        check(result.returncode == 0, f"xwd: {result.stderr.decode().strip()}")
        return Screenshot(result.stdout)


# ---- What the run brings along: the imported files and the music ----

RTF_WORD = "Zephyrine"
IMPORTED_RTF = ("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs24 "
                + RTF_WORD + " kiln notes, {\\b glazed} in May.\\par}")
IMPORTED_SIZE = (240, 160)
NEW_TITLE = "The Copper Orchard, revised"


def imported_colour(x, y):
    # Quarters of clearly different colours, so a misplaced or missing picture cannot pass.
    if x < 120:
        return (30, 30, 200) if y < 80 else (220, 220, 40)
    return (200, 30, 40) if y < 80 else (20, 160, 60)


def write_music(path):
    """Twenty seconds of a square tone, encoded as MP3 by lame, so the run fails where nothing
    decodes MP3; it outlasts the music step."""
    rate = 8000
    period = struct.pack("<h", 6000) * 10 + struct.pack("<h", -6000) * 10
    samples = period * (20 * rate // 20)
    try:
        encoded = subprocess.run(["lame", "--quiet", "-r", "-s", "8", "--bitwidth", "16", "--signed",
                                  "--little-endian", "-m", "m", "-", path],
                                 input=samples, capture_output=True, timeout=WAIT)
    except FileNotFoundError:
        raise Failed("the MP3 encoder lame is not installed (scripts/setup installs it)")
    check(encoded.returncode == 0, f"lame failed: {encoded.stderr.decode(errors='replace').strip()}")


# Picture points of a page that no panel covers (the panels end 101 pixels into the picture).
PAGE_POINTS = [(120, 5), (200, 60), (300, 150), (395, 300), (250, 250), (160, 200)]
IMPORTED_POINTS = [(130, 10), (200, 40), (230, 150), (150, 120)]
COVERED_POINT = (20, 110)     # a picture point that both panels cover


class Run:
    """The steps, in order, each acting like a reader and then checking rows and pixels."""

    def __init__(self, session):
        self.s = session
        self.catalogue = None
        self.farewell = None
        self.pages = []     # the rows the store should hold now

    # -- checks --

    def expect_rows(self, what):
        actual = []

        def matches():
            actual[:] = read_pages(self.s.store)
            return row_difference(self.pages, actual) is None
        try:
            poll(matches, f"the store's rows {what}", timeout=5)
        except Failed:
            raise Failed(f"the store's rows {what}: {row_difference(self.pages, actual)}")

    def row(self, number):
        return next(page for page in self.pages if page["NPag"] == number)

    def picture_shown(self, picture, points):
        shot = self.s.screenshot(self.catalogue)
        return all(close_colours(shot.pixel(IMAGE_FOTO.x + x, IMAGE_FOTO.y + y), picture.pixel(x, y))
                   for x, y in points)

    def expect_page(self, number):
        picture = Picture(self.row(number)["Imagem"])
        poll(lambda: self.picture_shown(picture, PAGE_POINTS), f"the picture of page {number}")

    def expect_covered(self, number, covered, what):
        """Whether a panel lies over the left part of the page's picture."""
        picture = Picture(self.row(number)["Imagem"])
        poll(lambda: self.picture_shown(picture, [COVERED_POINT]) != covered, what)

    def expect_readable_bar(self):
        """The navigation bar's caption: black letters on a light face, not on the dark backdrop."""
        def readable():
            pixels = self.s.screenshot(self.catalogue).region(NAVIGATION_CAPTION)
            face = sum(1 for pixel in pixels if min(pixel) >= 170)
            ink = sum(1 for pixel in pixels if max(pixel) <= 40)
            return face > len(pixels) * 3 // 4 and ink > 40
        poll(readable, 'the caption "<< Navigation >>" in black on a light face')

    def click_bar(self, button):
        half = BAR_BUTTON_WIDTH // 2
        offset = {"First": half, "Previous": BAR_BUTTON_WIDTH + half,
                  "Next": NAVIGATION_BAR.width - BAR_BUTTON_WIDTH - half,
                  "Last": NAVIGATION_BAR.width - half}[button]
        self.s.click(self.catalogue, (NAVIGATION_BAR.x + offset, NAVIGATION_BAR.centre()[1]))

    def click(self, rect):
        self.s.click(self.catalogue, rect.centre())

    # -- steps --

    def open(self):
        """The program opens the store in its folder and shows the first page."""
        self.pages = read_pages(self.s.store)
        check(len(self.pages) == 12, f"the demo store has {len(self.pages)} pages, not 12")
        self.s.start_program()
        self.catalogue = self.s.wait_window(CATALOGUE_TITLE, "the catalogue window")
        self.expect_page(1)
        self.expect_readable_bar()
        self.expect_rows("after opening")

    def browse(self):
        """Each button of the navigation bar shows its page; browsing writes nothing."""
        for button, page in [("Next", 2), ("Next", 3), ("Last", 12), ("Next", 12), ("Previous", 11),
                             ("First", 1), ("Previous", 1)]:
            self.click_bar(button)
            self.expect_page(page)
        self.expect_rows("after browsing")

    def search_by_title(self):
        """A title search, in other letter case, finds its page; the bar then follows the titles."""
        self.click(LABEL_PESQUISA)
        self.expect_covered(1, True, "the search panel to open")
        self.click(OPTION_CAPITULO)
        self.click(BOTAO_PESQUISA)
        box = self.s.wait_window(exactly("Searching Started"), "the search's input box")
        self.s.type_into(box, "ctrl+a", text="night TRAIN")
        self.s.type_into(box, "Return")
        self.s.wait_gone(exactly("Searching Started"), "the search's input box")
        self.expect_page(11)
        self.s.expect_only(CATALOGUE_TITLE)
        self.click(BOT_FECHA_PESQUISA)
        self.expect_covered(11, False, "the search panel to close")
        self.click_bar("First")
        self.expect_page(12)      # "Dunes at Praia Longa" sorts first by title
        self.click_bar("Next")
        self.expect_page(1)       # then "Harbour at Dusk"
        self.expect_rows("after searching")

    def mark_and_find(self):
        """M marks the page shown, G finds it from elsewhere, U takes the mark off again."""
        self.click(LABEL_MARCA)
        self.row(1)["Marca"] = "S"
        self.expect_rows("after marking page 1")
        self.click_bar("Last")
        self.expect_page(5)       # "Winter Vineyard" sorts last by title
        self.click(LABEL_GO_MARCA)
        self.s.answer_box(" ", what='the box "Find Page!"')
        self.expect_page(1)
        self.click(LABEL_DESMARCA)
        self.row(1)["Marca"] = "N"
        self.expect_rows("after unmarking page 1")
        self.click(LABEL_GO_MARCA)
        self.s.answer_box("End of Book.")
        self.expect_page(1)
        self.s.expect_only(CATALOGUE_TITLE)
        self.expect_rows("after finding no marked page")

    def edit_with_imports(self):
        """E opens page 2; the import panel loads an RTF and a BMP; a new title; GRAVA saves it."""
        self.click_bar("Next")
        self.expect_page(2)
        self.click(CMD_ADD)
        self.expect_covered(2, True, "the import panel to open")
        self.click(FILE1.inside(0, 0, 2115, 240))      # the first file listed: the only RTF
        self.click(FILE2.inside(0, 0, 2145, 240))      # the only BMP
        imported = Picture(open(os.path.join(self.s.folder, "picture.bmp"), "rb").read())
        poll(lambda: self.picture_shown(imported, IMPORTED_POINTS), "the imported picture")
        self.s.expect_only(CATALOGUE_TITLE)
        self.click(TEXT_NOME_DOC)
        self.s.type_into(self.catalogue, "ctrl+a", text=NEW_TITLE)
        self.expect_rows("while editing, before the save")
        self.click(CMD_UPDATE)
        page = self.row(2)
        page["Capitulo"] = NEW_TITLE
        page["Imagem"] = imported.data
        page["pagina"] = lambda text: RTF_WORD in (text or "") and "glazed" in text
        self.expect_rows("after saving page 2")
        self.expect_page(12)      # the save ends on the row stored last: the last page
        self.s.expect_only(CATALOGUE_TITLE)

    def delete(self):
        """APAGA asks first; Return takes the default, No; then Yes deletes the page shown."""
        self.click(CMD_DELETE)
        self.s.answer_box("Apaga documento", "Return")
        self.expect_rows("after a delete answered No")
        self.expect_page(12)
        self.click(CMD_DELETE)
        self.s.answer_box("Apaga documento", "y")
        self.pages.remove(self.row(12))
        self.expect_rows("after deleting page 12")
        self.expect_page(1)
        self.s.expect_only(CATALOGUE_TITLE)

    def music_streams(self):
        """The sound server's streams that are not a sound effect's (those are Qt's own audio sinks)."""
        listing = self.s.run(["pactl", "list", "sink-inputs"]).stdout
        names = [line.split("=", 1)[1].strip().strip('"') for line in listing.splitlines()
                 if line.strip().startswith("media.name")]
        return [name for name in names if not name.startswith("QtmPulseStream")]

    def music_label(self):
        """The pixels of the music labels' spot, with the pointer away so nothing is highlighted."""
        self.s.point_at(self.catalogue, BACKDROP_SPOT)
        return self.s.screenshot(self.catalogue).region(LABEL_MUSICA)

    def music_on_and_off(self):
        """ON shows the music chooser, which plays the first piece; OFF unloads it."""
        label_on = self.music_label()
        self.click(LABEL_MUSICA)

        def chooser_shown():
            if not self.s.sound_server:
                # Without a sound server of its own the player may or may not find an output;
                # when it finds none, the chooser says so before it shows.
                for box in self.s.windows(exactly("Music off!")):
                    self.s.type_into(box, "Return")
            return self.s.windows(MUSIC_TITLE)
        poll(chooser_shown, "the music chooser")
        if self.s.sound_server:
            poll(lambda: self.music_streams(), "the music to play")
        poll(lambda: self.music_label() != label_on, 'the label "OFF" in place of "ON"')
        self.s.expect_only(CATALOGUE_TITLE, MUSIC_TITLE)
        self.click(LABEL_MUSICA)
        self.s.wait_gone(MUSIC_TITLE, "the music chooser")
        if self.s.sound_server:
            poll(lambda: not self.music_streams(), "the music to stop")
        poll(lambda: self.music_label() == label_on, 'the label "ON" back')
        self.expect_rows("after the music")

    def way_out(self):
        """Concept opens its window; the exit image closes it and shows the farewell window."""
        self.click(LABEL_RESUMO)
        self.s.wait_window(READ_ONLY_TITLE, "the concept window")
        self.click(BOT_LABEL_SAI)
        self.farewell = self.s.wait_window(FAREWELL_TITLE, "the farewell window")
        self.s.wait_gone(READ_ONLY_TITLE, "the concept window")
        check(self.s.windows(CATALOGUE_TITLE), "the catalogue window closed on the way out")
        self.s.expect_only(CATALOGUE_TITLE, FAREWELL_TITLE)
        self.expect_rows("after the way out")

    def exit(self):
        """Exit ends the program at once, with every window, and leaves a sound store."""
        self.s.click(self.farewell, LABEL_SAIDA.centre())
        poll(lambda: self.s.program.poll() is not None, "the program to end")
        code = self.s.program.returncode
        check(code == 0, f"the program ended with exit code {code}")
        check(not self.s.windows(CATALOGUE_TITLE), "the catalogue window outlived the program")
        check(integrity(self.s.store) == "ok", "the store is damaged")
        self.expect_rows("after Exit")


STEPS = ["open", "browse", "search_by_title", "mark_and_find", "edit_with_imports", "delete",
         "music_on_and_off", "way_out", "exit"]


def prepare(session):
    made = subprocess.run([session.store_tool, "--demo", session.store], capture_output=True, text=True,
                          timeout=WAIT)
    check(made.returncode == 0, f"the store tool failed: {made.stderr.strip()}")
    with open(os.path.join(session.folder, "page.rtf"), "w") as file:
        file.write(IMPORTED_RTF)
    write_bmp(os.path.join(session.folder, "picture.bmp"), *IMPORTED_SIZE, imported_colour)
    first = os.path.join(session.folder, "musica1.mp3")
    write_music(first)
    for piece in range(2, 8):
        shutil.copyfile(first, os.path.join(session.folder, f"musica{piece}.mp3"))


def main(arguments):
    if len(arguments) != 2:
        print("usage: e2e_quorvena.py QUORVENA QUORVENA_STORE", file=sys.stderr)
        return 2
    missing = [tool for tool in ("Xvfb", "xdotool") if not shutil.which(tool)]
    if missing:
        print(f"SKIP: {' and '.join(missing)} not installed (scripts/setup installs them)")
        return SKIP
    if not shutil.which("xwd"):
        print("FAIL: xwd is not installed (x11-apps; scripts/setup installs it)")
        return 1
    began = time.monotonic()
    session = Session(*arguments)
    passed = []
    step = "setting up"
    try:
        prepare(session)
        session.start_x_server()
        session.start_sound_server()
        print("music plays into a private PulseAudio null sink" if session.sound_server
              else "no PulseAudio: the music is not heard; a \"Music off!\" box is answered if it shows")
        run = Run(session)
        for step in STEPS:
            getattr(run, step)()
            passed.append(step)
            print(f"ok   {step:<18} {time.monotonic() - began:5.1f} s", flush=True)
    except Failed as failure:
        print(f"FAIL {step}: {failure}")
        if "DISPLAY" in session.env:
            print(f"windows shown: {list(session.visible_windows().values())}")
            session.run(["xwd", "-root", "-silent", "-out", os.path.join(session.folder, "failure.xwd")])
    finally:
        session.stop()
    print(f"{len(passed)} of {len(STEPS)} steps passed in {time.monotonic() - began:.1f} s")
    if len(passed) < len(STEPS):
        print(f"the run's files, the screen at the failure (failure.xwd) and the program's output: {session.folder}")
        with open(os.path.join(session.folder, "session.log"), errors="replace") as log:
            print(log.read()[-4000:])
        return 1
    shutil.rmtree(session.folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
