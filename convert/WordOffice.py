# Carries out the word-processor automation calls of the Word export in LibreOffice Writer.
# Started by the editor with /usr/bin/python3 (Debian's uno module lives there); argv[1] is the
# soffice program. It starts a headless soffice with a private profile, answers one JSON line
# per request line on stdout, and ends with soffice when its input closes.
#
# Request: {"o": object, "m": member, "k": "get" | "put" | "call", "a": [arguments]}; an
# argument is a number, a string, a bool, null (missing) or {"o": object}. A request with
# "q": true is sent without waiting and gets no reply; {"k": "sync"} only waits for them.
# Reply: {"v": value}, {"o": new object} or {"e": "unknown" | "error", "t": text}. When a
# request sent without waiting fails, the requests after it are skipped up to the next one that
# waits, which gets that failure with the failing member as "m" in place of its own reply.

import errno
import json
import os
import secrets
import shutil
import stat
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

PARAGRAPH_BREAK = 0
VERTICAL = 2  # Writer's writing mode top to bottom, right to left
LEFT = 3  # Writer's horizontal orientation of a table at the left
HUNDREDTHS_PER_POINT = 2540.0 / 72.0
# A busy machine and a new profile (the office starts twice then) make the office program's
# start long: it is waited for while it goes on using the processor, and has hung once it has
# used none for IDLE_SECONDS. Meanwhile the editor hears every PROGRESS_SECONDS that it goes on.
IDLE_SECONDS = 60
PROGRESS_SECONDS = 10

# Word's colour indices 1 to 16 as RGB.
COLOURS = [0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0xFFFF00, 0xFFFFFF,
           0x000080, 0x008080, 0x008000, 0x800080, 0x800000, 0x808000, 0x808080, 0xC0C0C0]
# Word's underline kinds as Writer's.
UNDERLINES = {0: 0, 1: 1, 6: 12, 3: 2, 4: 3, 20: 13, 7: 5, 23: 14, 9: 7, 25: 16, 10: 8, 26: 17, 11: 10, 27: 18}
# Word's paragraph alignment (left, centre, right, justify, distribute) as Writer's.
ALIGNMENTS = {0: 0, 1: 3, 2: 1, 3: 2, 4: 2}
# Word's line spacing rules; the first three in lines of 12 points.
SINGLE, ONE_AND_A_HALF, DOUBLE, AT_LEAST, EXACTLY, MULTIPLE = range(6)
LINES = {SINGLE: 1.0, ONE_AND_A_HALF: 1.5, DOUBLE: 2.0}
# Word's baseline alignment (top, centre, baseline, far-east 50 %, automatic) as Writer's.
BASELINES = {0: 2, 1: 3, 2: 1, 3: 3, 4: 0}
# Word's phonetic guide alignment (centre, 0-1-0, 1-2-1, left, right, right vertical) as Writer's.
RUBY_ADJUSTS = {0: 1, 1: 3, 2: 4, 3: 0, 4: 2, 5: 2}
# The paragraph formats known at each document's insertion point.
POINT_PARAGRAPHS = []
# The insertion points that know the character formats their next text takes.
FORMATTED_POINTS = []


class Unknown(Exception):
    pass


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def hundredths(points):
    return int(round(float(points) * HUNDREDTHS_PER_POINT))


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def prepared_profile():
    """The folder of a profile that an earlier run set up, in the user's cache: soffice takes
    seconds to set a new profile up and starts twice for it. Each run works on a copy."""
    cache = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(cache, "qr70", "office-profile")


def is_own_folder(path):
    """A real folder of this user that only this user may enter, not a link to one."""
    try:
        status = os.lstat(path)
    except OSError:
        return False
    return stat.S_ISDIR(status.st_mode) and status.st_uid == os.getuid() and status.st_mode & 0o077 == 0


def new_profile():
    """A private profile folder, a copy of the prepared profile when there is one."""
    profile = tempfile.mkdtemp(prefix="qr70-office-")
    prepared = prepared_profile()
    if is_own_folder(os.path.dirname(prepared)) and is_own_folder(prepared):
        try:
            shutil.copytree(prepared, profile, symlinks=True, dirs_exist_ok=True)
        except (OSError, shutil.Error):
            shutil.rmtree(profile, ignore_errors=True)
            profile = tempfile.mkdtemp(prefix="qr70-office-")
    return profile


def keep_profile(profile):
    """The profile of a run that ended well becomes the prepared one, unless there is one: copied
    beside it and renamed into place, so that no run sees half of it."""
    prepared = prepared_profile()
    folder = os.path.dirname(prepared)
    if os.path.lexists(prepared):
        return
    try:
        os.makedirs(folder, 0o700, exist_ok=True)
        if not is_own_folder(folder):
            return
        copy = tempfile.mkdtemp(prefix=".office-profile-", dir=folder)
        try:
            shutil.copytree(profile, copy, symlinks=True, dirs_exist_ok=True,
                            ignore=shutil.ignore_patterns(".lock"))
            os.rename(copy, prepared)
        except BaseException:
            shutil.rmtree(copy, ignore_errors=True)
            raise
    except (OSError, shutil.Error):
        pass


def group_ticks():
    """The processor time used so far by the other processes of this process group, the
    office program's, and by their children that ended."""
    own, group, total = os.getpid(), os.getpgrp(), 0
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == own:
            continue
        try:
            with open("/proc/%s/stat" % entry) as status:
                fields = status.read().rsplit(")", 1)[1].split()
            if int(fields[2]) == group:
                total += sum(int(field) for field in fields[11:15])
        except (OSError, IndexError, ValueError):
            continue
    return total


class Office:
    def __init__(self, soffice):
        self.profile = new_profile()
        pipe = "qr70_office_%d" % os.getpid()
        connect = "pipe,name=%s;urp;StarOffice.ComponentContext" % pipe
        self.proc = subprocess.Popen(
            [soffice, "--headless", "--invisible", "--nologo", "--norestore", "--nodefault", "--nolockcheck",
             "-env:UserInstallation=" + uno.systemPathToFileUrl(self.profile), "--accept=" + connect],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        try:
            self.ctx = self.connect(resolver, connect)
        except Exception:
            self.proc.kill()
            self.proc.wait()
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        self.smgr = self.ctx.ServiceManager
        self.desktop = self.smgr.createInstanceWithContext("com.sun.star.frame.Desktop", self.ctx)

    def connect(self, resolver, connect):
        ticks = -1
        busy = told = looked = time.monotonic()
        while True:
            try:
                return resolver.resolve("uno:" + connect)
            except NoConnectException:
                if self.proc.poll() is not None:
                    raise RuntimeError("soffice ended with %d" % self.proc.returncode)
                now = time.monotonic()
                if now - looked >= 1:
                    looked = now
                    used = group_ticks()
                    if used != ticks:
                        ticks, busy = used, now
                    elif now - busy > IDLE_SECONDS:
                        raise RuntimeError("soffice has done nothing for %d s" % IDLE_SECONDS)
                if now - told >= PROGRESS_SECONDS:
                    told = now
                    reply({"v": "starting"})
                time.sleep(0.05)

    def close(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        try:
            self.proc.wait(20)
        except Exception:
            self.proc.kill()
            self.proc.wait()
        if self.proc.returncode == 0:
            keep_profile(self.profile)
        shutil.rmtree(self.profile, ignore_errors=True)


class Member:
    """Dispatches get_X, put_X and call_X; a get with arguments may be called and the other way."""

    def invoke(self, kind, name, args):
        if kind == "put":
            method = getattr(self, "put_" + name, None)
            if method is None:
                raise Unknown(name)
            return method(*args)
        for prefix in (("call_", "get_") if kind == "call" else ("get_", "call_")):
            method = getattr(self, prefix + name, None)
            if method is not None:
                return method(*args)
        raise Unknown(name)


class Application(Member):
    def __init__(self, office):
        self.office = office
        self.documents = Documents(office)

    def get_Documents(self):
        return self.documents

    def put_Visible(self, value):
        pass

    def put_WindowState(self, value):
        pass

    def call_Quit(self, *args):
        self.documents.close()


class Documents(Member):
    def __init__(self, office):
        self.office = office
        self.items = []

    def call_Add(self, *args):
        model = self.office.desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0,
                                                         (prop("Hidden", True),))
        document = Document(self.office, model)
        self.items.append(document)
        return document

    def get_Count(self):
        return len(self.items)

    def close(self):
        for document in self.items:
            try:
                document.model.close(True)
            except Exception:
                pass
        self.items = []


class Document(Member):
    def __init__(self, office, model):
        self.office = office
        self.model = model
        self.selection = Selection(self)
        self.shapes = InlineShapes(self)
        self.window = Window(self)
        self.tables = {}  # Writer's table name -> the table as the word processor sees it
        style = self.page_style()
        self.page = {"PageWidth": style.Width, "PageHeight": style.Height, "TopMargin": style.TopMargin,
                     "BottomMargin": style.BottomMargin, "LeftMargin": style.LeftMargin,
                     "RightMargin": style.RightMargin}
        self.vertical = False

    def page_style(self):
        name = self.selection.cursor.PageStyleName or "Standard"
        return self.model.StyleFamilies.getByName("PageStyles").getByName(name)

    def get_ActiveWindow(self):
        return self.window

    def lay_out_page(self):
        """The page as the word processor's values give it. Vertical writing turns the page the
        values describe: its width runs down the paper, its top margin is at the right."""
        page = self.page
        if self.vertical:
            paper = {"Width": page["PageHeight"], "Height": page["PageWidth"], "TopMargin": page["LeftMargin"],
                     "BottomMargin": page["RightMargin"], "LeftMargin": page["BottomMargin"],
                     "RightMargin": page["TopMargin"]}
        else:
            paper = {"Width": page["PageWidth"], "Height": page["PageHeight"], "TopMargin": page["TopMargin"],
                     "BottomMargin": page["BottomMargin"], "LeftMargin": page["LeftMargin"],
                     "RightMargin": page["RightMargin"]}
        style = self.page_style()
        for name in ("Width", "Height", "TopMargin", "BottomMargin", "LeftMargin", "RightMargin"):
            style.setPropertyValue(name, paper[name])
        style.IsLandscape = paper["Width"] > paper["Height"]
        style.WritingMode = VERTICAL if self.vertical else 0

    def ruby_style(self, size, face):
        """The character style of ruby in the face and size given, made once."""
        name = "Ruby %s %g" % (face, size)
        styles = self.model.StyleFamilies.getByName("CharacterStyles")
        if not styles.hasByName(name):
            style = self.model.createInstance("com.sun.star.style.CharacterStyle")
            styles.insertByName(name, style)
            for suffix in ("", "Asian", "Complex"):
                style.setPropertyValue("CharFontName" + suffix, face)
                style.setPropertyValue("CharHeight" + suffix, size)
        return name

    def get_PageSetup(self):
        return PageSetup(self)

    def call_Range(self, *args):
        cursor = self.model.Text.createTextCursor()
        cursor.gotoStart(False)
        cursor.gotoEnd(True)
        return Range(self, cursor)

    def get_Tables(self):
        return Tables(self)

    def get_InlineShapes(self):
        return self.shapes

    def call_SaveAs(self, path, *args):
        docx = path.lower().endswith(".docx")
        filters = (prop("FilterName", "MS Word 2007 XML" if docx else "MS Word 97"), prop("Overwrite", True))
        # The file's page and word counts are those of the whole document: soffice counts in
        # its idle time, which a quick export leaves no room for, and lays pages out on demand.
        self.model.CurrentController.getViewCursor().jumpToLastPage()
        self.model.getPropertyValue("WordCount")
        save_whole(lambda produced: self.model.storeToURL(uno.systemPathToFileUrl(produced), filters), path)


def save_target(path):
    """The file a save at path replaces, where its links end, and its status (None when it is
    not there yet). A file the user may not write, or no file at all, is refused."""
    target = os.path.realpath(path)
    try:
        status = os.stat(target)
    except FileNotFoundError:
        return target, None
    if stat.S_ISDIR(status.st_mode):
        raise IsADirectoryError(errno.EISDIR, os.strerror(errno.EISDIR), path)
    if not stat.S_ISREG(status.st_mode):
        raise OSError(errno.EINVAL, os.strerror(errno.EINVAL), path)
    # Without any write bit a file is read-only for everyone, the superuser too.
    if status.st_mode & 0o222 == 0 or not os.access(target, os.W_OK, effective_ids=True):
        raise PermissionError(errno.EACCES, os.strerror(errno.EACCES), path)
    return target, status


def kept_name(name, most=200):
    """As much of name as a name beside it keeps, cut between characters: the target's name may
    take the whole bound on a name's length."""
    raw = os.fsencode(name)
    if len(raw) <= most:
        return name
    end = most
    while end > 0 and raw[end] & 0xC0 == 0x80:
        end -= 1
    return os.fsdecode(raw[:end])


def open_beside(folder, name):
    """A new file of an unused name in folder, never one already there nor a link."""
    flags = os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW | os.O_CLOEXEC
    while True:
        temporary = os.path.join(folder, ".%s.%s.saving" % (kept_name(name), secrets.token_hex(6)))
        try:
            return temporary, os.open(temporary, flags, 0o600)
        except FileExistsError:
            continue


def save_whole(store, path):
    """Has store(file) write the document into a private folder, then puts its bytes in place of
    the file at path: written beside it under an exclusive name, synced, with the old file's
    mode, and renamed over it last. Any failure raises and leaves the old file as it was."""
    target, old = save_target(path)
    folder, name = os.path.split(target)
    private = tempfile.mkdtemp(prefix="qr70-save-")
    try:
        # A short name: the office's lock file beside it adds to the name's length.
        extension = os.path.splitext(name)[1]
        produced = os.path.join(private, "document" + (extension if len(os.fsencode(extension)) <= 16 else ""))
        store(produced)
        with open(produced, "rb") as source:
            data = source.read()
        temporary, fd = open_beside(folder, name)
        try:
            try:
                view = memoryview(data)
                while view:
                    view = view[os.write(fd, view):]
                mask = os.umask(0)
                os.umask(mask)
                os.fchmod(fd, stat.S_IMODE(old.st_mode) if old else 0o666 & ~mask)
                os.fsync(fd)
            finally:
                os.close(fd)
            os.replace(temporary, target)
        except BaseException:
            os.unlink(temporary)
            raise
    finally:
        shutil.rmtree(private, ignore_errors=True)


class Window(Member):
    def __init__(self, document):
        self.document = document
        self.pane = Pane(document)

    def get_ActivePane(self):
        return self.pane


class Pane(Member):
    def __init__(self, document):
        self.document = document

    def get_Selection(self):
        return self.document.selection


class PageSetup(Member):
    IGNORED = ("Gutter", "HeaderDistance", "FooterDistance", "FirstPageTray", "OtherPagesTray", "SectionStart",
               "OddAndEvenPagesHeaderFooter", "DifferentFirstPageHeaderFooter", "VerticalAlignment",
               "SuppressEndnotes", "MirrorMargins", "TwoPagesOnOne", "131")
    SIZES = ("TopMargin", "BottomMargin", "LeftMargin", "RightMargin", "PageWidth", "PageHeight")

    def __init__(self, document):
        self.document = document

    def invoke(self, kind, name, args):
        if kind == "put" and name in self.IGNORED:
            return None
        if kind == "put" and name in self.SIZES:
            self.document.page[name] = hundredths(args[0])
            self.document.lay_out_page()
            return None
        return Member.invoke(self, kind, name, args)

    def put_Orientation(self, value):
        page = self.document.page
        if bool(int(value)) != (page["PageWidth"] > page["PageHeight"]):
            page["PageWidth"], page["PageHeight"] = page["PageHeight"], page["PageWidth"]
        self.document.lay_out_page()

    def get_LineNumbering(self):
        return LineNumbering(self.document)

    def get_TextColumns(self):
        return TextColumns(self.document)


class LineNumbering(Member):
    def __init__(self, document):
        self.document = document

    def put_Active(self, value):
        self.document.model.LineNumberingProperties.IsOn = bool(value)


class TextColumns(Member):
    def __init__(self, document):
        self.document = document

    def call_SetCount(self, count):
        columns = self.document.model.createInstance("com.sun.star.text.TextColumns")
        columns.setColumnCount(int(count))
        self.document.page_style().TextColumns = columns


class Selection(Member):
    """The insertion point: formats put on its font apply to what is typed next."""

    def __init__(self, document):
        self.document = document
        self.cursor = document.model.Text.createTextCursor()
        self.cursor.gotoEnd(False)
        self.text_of = self.cursor_text = None
        self.pending = {}
        # The character formats set on the point for the text typed next, while nothing but
        # typing and font formats came since: soffice is asked to set them only when they change.
        self.applied = None
        FORMATTED_POINTS.append(self)
        self.table = None   # the table selected as a whole or by a column
        self.cell = None    # (table, column) of the cell the point is in
        self.after = {}     # table name -> the point after it
        self.font = Font(self.pending)
        # The paragraph formats set at the point: typing keeps them, a paragraph break takes
        # them on; the server forgets them at any other request.
        self.paragraph = {}
        POINT_PARAGRAPHS.append(self.paragraph)
        self.paragraphs = ParagraphFormat(lambda: [self.cursor], self.paragraph)

    def text(self):
        """The text the point is in: asking soffice for it takes as long as typing."""
        if self.text_of is not self.cursor:
            self.text_of, self.cursor_text = self.cursor, self.cursor.getText()
        return self.cursor_text

    def typed(self, text):
        """Text of the pending formats at the point: the formats are set on the point first,
        and text inserted there takes them, as it does the formats of the text before it."""
        target = self.text()
        if self.pending:
            names = tuple(sorted(self.pending))
            values = tuple(self.pending[name] for name in names)
            key = (names, repr(values))
            if self.applied != key:
                self.cursor.setPropertyValues(names, values)
                self.applied = key
        target.insertString(self.cursor, text, False)

    def call_TypeText(self, text):
        self.typed(str(text))

    def call_TypeParagraph(self):
        self.text().insertControlCharacter(self.cursor, PARAGRAPH_BREAK, False)

    def call_TypeBackspace(self):
        if self.cursor.goLeft(1, True):
            self.cursor.setString("")

    def call_InsertBreak(self, kind):
        self.call_TypeParagraph()
        if int(kind) == 7:
            self.cursor.BreakType = uno.Enum("com.sun.star.style.BreakType", "PAGE_BEFORE")

    def view_cursor(self):
        return self.document.model.CurrentController.getViewCursor()

    def call_GoTo(self, what, which, count, page):
        view = self.view_cursor()
        if not view.jumpToPage(int(page)):
            view.jumpToLastPage()
        view.jumpToStartOfPage()
        self.cursor = view.getText().createTextCursorByRange(view.getStart())
        self.cell = None
        return Range(self.document, self.cursor)

    def call_MoveRight(self, unit, count, extend):
        if self.cell is not None and self.cell[0].Name in self.after:
            self.document.tables[self.cell[0].Name].fit_to_content()
            self.cursor = self.after.pop(self.cell[0].Name)
            self.cell = None
            return
        self.cursor.collapseToEnd()
        self.cursor.goRight(int(count), False)

    def call_MoveStart(self, unit, count):
        if int(count) < 0:
            self.cursor.collapseToEnd()
            self.cursor.goLeft(-int(count), True)

    def call_Move(self, unit, count):
        self.cursor.collapseToEnd()
        if int(count) > 1:
            self.cursor.goRight(int(count) - 1, False)

    def call_SelectColumn(self):
        if self.cell is not None:
            self.table = self.cell

    def call_Paste(self, path, width, height):
        self.document.shapes.insert(self, path, width, height)

    def put_Orientation(self, value):
        if self.table is None:
            self.document.vertical = int(value) == 1
            self.document.lay_out_page()

    def call_Information(self, kind):
        if int(kind) != 5:
            return 0
        view = self.view_cursor()
        view.gotoRange(self.cursor.getEnd(), False)
        return int(round(view.getPosition().X / HUNDREDTHS_PER_POINT))

    def get_Font(self):
        return self.font

    def get_ParagraphFormat(self):
        return self.paragraphs

    def get_Range(self):
        return Range(self.document, self.cursor.getText().createTextCursorByRange(self.cursor))

    def get_Columns(self):
        return ColumnWidths(self)

    def get_InlineShapes(self):
        return self.document.shapes

    def select(self, cursor, table=None, cell=None):
        self.cursor = cursor
        self.table = table
        self.cell = cell


class Font(Member):
    def __init__(self, pending):
        self.pending = pending
        self.shading = Shading(pending)
        self.borders = Borders(pending)

    def set(self, names, value):
        for name in names:
            self.pending[name] = value

    def put_Name(self, value):
        self.set(("CharFontName", "CharFontNameAsian", "CharFontNameComplex"), str(value))

    def put_Size(self, value):
        self.set(("CharHeight", "CharHeightAsian", "CharHeightComplex"), float(value))

    def put_ColorIndex(self, value):
        index = int(value)
        self.pending["CharColor"] = COLOURS[index - 1] if 1 <= index <= 16 else -1

    def put_Bold(self, value):
        self.set(("CharWeight", "CharWeightAsian"), 150.0 if int(value) else 100.0)

    def put_Italic(self, value):
        self.set(("CharPosture", "CharPostureAsian"),
                 uno.Enum("com.sun.star.awt.FontSlant", "ITALIC" if int(value) else "NONE"))

    def put_Underline(self, value):
        self.pending["CharUnderline"] = UNDERLINES.get(int(value), 0)

    def put_StrikeThrough(self, value):
        self.pending["CharStrikeout"] = 1 if int(value) else 0

    def shift(self, escapement, value):
        if int(value):
            self.pending["CharEscapement"] = escapement
            self.pending["CharEscapementHeight"] = 58
        elif self.pending.get("CharEscapement", 0) * escapement > 0:
            self.pending["CharEscapement"] = 0
            self.pending["CharEscapementHeight"] = 100

    def put_Subscript(self, value):
        self.shift(-33, value)

    def put_Superscript(self, value):
        self.shift(33, value)

    def put_Scaling(self, value):
        self.pending["CharScaleWidth"] = int(value)

    def get_Shading(self):
        return self.shading

    def get_Borders(self):
        return self.borders


class Shading(Member):
    def __init__(self, pending):
        self.pending = pending

    def put_BackgroundPatternColorIndex(self, value):
        index = int(value)
        self.pending["CharBackColor"] = COLOURS[index - 1] if 1 <= index <= 16 else -1

    def put_Texture(self, value):
        pass


class Borders(Member):
    def __init__(self, pending):
        self.pending = pending

    def call_Item(self, index):
        return Border(self.pending)


class Border(Member):
    def __init__(self, pending):
        self.pending = pending

    def put_LineStyle(self, value):
        line = uno.createUnoStruct("com.sun.star.table.BorderLine2")
        if int(value):
            line.OuterLineWidth = 18
            line.LineWidth = 18
        for side in ("CharTopBorder", "CharBottomBorder", "CharLeftBorder", "CharRightBorder"):
            self.pending[side] = line


class ParagraphFormat(Member):
    """Paragraph formats of the ranges, set at once. With known, the formats set since the
    server last forgot them: setting one again to the same value asks soffice nothing."""

    def __init__(self, ranges, known=None):
        self.ranges = ranges
        self.known = known
        self.rule = SINGLE
        self.spacing = 12.0

    def set(self, name, value, key=None):
        key = value if key is None else key
        if self.known is not None and name in self.known and self.known[name] == key:
            return
        if self.known is not None:
            self.known.pop(name, None)
        for target in self.ranges():
            target.setPropertyValue(name, value)
        if self.known is not None:
            self.known[name] = key

    def put_Alignment(self, value):
        self.set("ParaAdjust", ALIGNMENTS.get(int(value), 0))
        self.set("ParaLastLineAdjust", 2 if int(value) == 4 else 0)

    def put_LeftIndent(self, value):
        self.set("ParaLeftMargin", hundredths(value))

    def put_RightIndent(self, value):
        self.set("ParaRightMargin", hundredths(value))

    def put_LineSpacing(self, value):
        self.spacing = float(value)
        if self.rule in (SINGLE, ONE_AND_A_HALF, DOUBLE):
            self.rule = MULTIPLE
        self.set_spacing()

    def put_LineSpacingRule(self, value):
        self.rule = int(value)
        if self.rule in LINES:
            self.spacing = LINES[self.rule] * 12.0
        self.set_spacing()

    def set_spacing(self):
        spacing = uno.createUnoStruct("com.sun.star.style.LineSpacing")
        if self.rule in (AT_LEAST, EXACTLY):
            spacing.Mode = 1 if self.rule == AT_LEAST else 3  # minimum, fixed
            spacing.Height = max(1, hundredths(self.spacing))
        else:
            spacing.Mode = 0  # proportional
            spacing.Height = int(round(self.spacing / 12.0 * 100))
        self.set("ParaLineSpacing", spacing, (spacing.Mode, spacing.Height))

    def put_BaseLineAlignment(self, value):
        self.set("ParaVertAlignment", BASELINES.get(int(value), 0))


class Range(Member):
    def __init__(self, document, cursor, table=None, cell=None):
        self.document = document
        self.cursor = cursor
        self.table = table
        self.cell = cell
        self.cells = None

    def cursors(self):
        """The range's text; for a table the range of all its cells, whose formats soffice sets
        in every cell at once. Made once for all its formats."""
        if self.table is None:
            return [self.cursor]
        if self.cells is None:
            names = self.table.getCellNames()
            self.cells = [self.table.getCellRangeByName("%s:%s" % (names[0], names[-1]))]
        return self.cells

    def call_Select(self):
        selection = self.document.selection
        if self.table is None:
            selection.select(self.cursor, None, self.cell)
        else:
            selection.select(selection.cursor, self.table, None)

    def get_ParagraphFormat(self):
        return ParagraphFormat(self.cursors)

    def call_PhoneticGuide(self, text, alignment, raise_, size, face):
        self.cursor.RubyText = str(text)
        self.cursor.RubyAdjust = RUBY_ADJUSTS.get(int(alignment), 1)
        self.cursor.RubyCharStyleName = self.document.ruby_style(float(size), str(face))


class Tables(Member):
    def __init__(self, document):
        self.document = document

    def call_Add(self, where, rows, columns):
        model = self.document.model
        table = model.createInstance("com.sun.star.text.TextTable")
        # A vertical page turns Writer's tables as a whole, so the grid that the word processor
        # turns itself is stored turned back: its columns from the right are Writer's rows.
        turned = self.document.vertical
        table.initialize(*((int(columns), int(rows)) if turned else (int(rows), int(columns))))
        cursor = where.cursor
        cursor.getText().insertTextContent(cursor, table, False)
        # Writer gives a new table's first row its heading style, centred and bold.
        for column in range(table.Columns.Count):
            table.getCellByPosition(column, 0).createTextCursor().ParaStyleName = "Table Contents"
        selection = self.document.selection
        selection.after[table.Name] = cursor.getText().createTextCursorByRange(cursor)
        wrapper = Table(self.document, table, int(rows), int(columns), turned)
        self.document.tables[table.Name] = wrapper
        return wrapper


class Table(Member):
    """A table as the word processor sees it: rows x columns, by row and column from 1."""

    # A padding of every cell, set by soffice itself in one call: a call per cell took longer
    # than the rest of the table.
    PADDINGS = {"113": "Top", "114": "Bottom", "115": "Left", "116": "Right"}

    def __init__(self, document, table, rows, columns, turned):
        self.document = document
        self.table = table
        self.rows = rows
        self.columns = columns
        self.turned = turned
        self.widths = {}
        self.fit = False

    def invoke(self, kind, name, args):
        if kind == "put" and name in self.PADDINGS:
            side = self.PADDINGS[name]
            distances = uno.createUnoStruct("com.sun.star.table.TableBorderDistances")
            setattr(distances, side + "Distance", hundredths(args[0]))
            setattr(distances, "Is%sDistanceValid" % side, True)
            self.table.TableBorderDistances = distances
            return None
        return Member.invoke(self, kind, name, args)

    def get_Range(self):
        return Range(self.document, None, self.table)

    def call_Select(self):
        selection = self.document.selection
        selection.select(selection.cursor, self.table, selection.cell)
        selection.table = self

    def call_AutoFitBehavior(self, behaviour):
        self.fit = int(behaviour) == 1

    def get_Rows(self):
        return Rows(self)

    def get_Columns(self):
        return TableColumns(self)

    def call_Cell(self, row, column):
        return Cell(self, int(row), int(column))

    def writer_cell(self, row, column):
        if not (1 <= row <= self.rows and 1 <= column <= self.columns):
            raise RuntimeError("no cell %d, %d" % (row, column))
        if self.turned:
            return self.table.getCellByPosition(row - 1, self.columns - column)
        return self.table.getCellByPosition(column - 1, row - 1)

    def set_row_height(self, row, points):
        """At least the height given, as the word processor takes a row height."""
        line = self.table.Rows.getByIndex(row)
        line.IsAutoHeight = True
        line.Height = hundredths(points)

    def set_width(self, column, points):
        # The column holds text of the given width: a .docx file takes the border lines out
        # of the width.
        lines = self.table.TableBorder2
        room = max(lines.LeftLine.LineWidth, lines.RightLine.LineWidth, lines.VerticalLine.LineWidth)
        self.widths[column] = hundredths(points) + room
        known = list(self.widths.values())
        default = sum(known) // len(known)
        widths = [self.widths.get(c, default) for c in range(self.table.Columns.Count)]
        self.table.HoriOrient = LEFT
        self.table.Width = sum(widths)
        relative = self.table.TableColumnRelativeSum
        separators = self.table.TableColumnSeparators
        position = 0
        for i in range(len(separators)):
            position += widths[i]
            separators[i].Position = int(position * relative / sum(widths))
        self.table.TableColumnSeparators = separators

    def set_word_column_width(self, column, points):
        if self.turned:
            self.set_row_height(self.columns - column, points)
        else:
            self.set_width(column - 1, points)

    def set_word_row_height(self, row, points):
        if self.turned:
            self.set_width(row - 1, points)
        else:
            self.set_row_height(row - 1, points)

    def fit_to_content(self):
        """Columns as wide as their content, once the content is there."""
        if not self.fit or self.widths:
            return
        self.fit = False
        office = self.document.office
        controller = self.document.model.CurrentController
        controller.getViewCursor().gotoRange(self.table.getCellByPosition(0, 0).getStart(), False)
        helper = office.smgr.createInstanceWithContext("com.sun.star.frame.DispatchHelper", office.ctx)
        self.table.HoriOrient = LEFT
        for command in (".uno:SelectTable", ".uno:SetOptimalColumnWidth"):
            helper.executeDispatch(controller.Frame, command, "", 0, ())


class TableColumns(Member):
    def __init__(self, table):
        self.table = table

    def get_Count(self):
        return self.table.columns


class Rows(Member):
    # The table's distances to the text above and below it; those to text beside it (20, 21)
    # have no counterpart, as Writer's tables never have text beside them.
    DISTANCES = {"13": "TopMargin", "14": "BottomMargin"}

    def __init__(self, table):
        self.table = table

    def invoke(self, kind, name, args):
        if kind == "put" and name in self.DISTANCES:
            self.table.table.setPropertyValue(self.DISTANCES[name], hundredths(args[0]))
            return None
        if kind == "put" and name in ("20", "21"):
            return None
        # The table's position down the page; a vertical page turns its left margin downwards.
        if kind == "put" and name == "17":
            self.table.table.HoriOrient = LEFT
            self.table.table.LeftMargin = hundredths(args[0])
            return None
        if kind != "put" and name == "Count":
            return self.table.rows
        return Member.invoke(self, kind, name, args)

    def call_Item(self, index):
        if not 1 <= int(index) <= self.table.rows:
            raise RuntimeError("no row %d" % int(index))
        return Row(self.table, int(index))


class Row(Member):
    def __init__(self, table, index):
        self.table = table
        self.index = index

    def put_Height(self, value):
        self.table.set_word_row_height(self.index, value)


class Cell(Member):
    def __init__(self, table, row, column):
        self.table = table
        self.cell = table.writer_cell(row, column)
        self.column = column

    def get_Range(self):
        cursor = self.cell.createTextCursor()
        cursor.gotoEnd(False)
        return Range(self.table.document, cursor, None, (self.table.table, self))


class ColumnWidths(Member):
    """The columns of the selection: a Word table's column selected with SelectColumn."""

    def __init__(self, selection):
        self.selection = selection

    def invoke(self, kind, name, args):
        if kind == "put" and name == "106":
            return None
        if kind == "put" and name == "105":
            table, cell = self.selection.table if isinstance(self.selection.table, tuple) else (None, None)
            if cell is not None:
                cell.table.set_word_column_width(cell.column, args[0])
            return None
        raise Unknown(name)


class InlineShapes(Member):
    def __init__(self, document):
        self.document = document
        self.items = []

    def insert(self, selection, path, width, height):
        office = self.document.office
        provider = office.smgr.createInstanceWithContext("com.sun.star.graphic.GraphicProvider", office.ctx)
        graphic = provider.queryGraphic((prop("URL", uno.systemPathToFileUrl(path)),))
        shape = self.document.model.createInstance("com.sun.star.text.TextGraphicObject")
        shape.Graphic = graphic
        shape.AnchorType = uno.Enum("com.sun.star.text.TextContentAnchorType", "AS_CHARACTER")
        shape.Width = max(1, int(width) * 2540 // 96)
        shape.Height = max(1, int(height) * 2540 // 96)
        cursor = selection.cursor
        cursor.getText().insertTextContent(cursor, shape, False)
        # The picture's character takes the format set for it, not that of the text before it.
        if selection.pending:
            cursor.goLeft(1, True)
            names = tuple(sorted(selection.pending))
            cursor.setPropertyValues(names, tuple(selection.pending[name] for name in names))
            cursor.collapseToEnd()
        self.items.append(shape)
        return Shape(shape)

    def call_AddOLEObject(self, cls, path, width, height, *missing):
        return self.insert(self.document.selection, path, width, height)

    def get_Count(self):
        return len(self.items)

    def call_Item(self, index):
        if not 1 <= int(index) <= len(self.items):
            raise RuntimeError("no inline shape %d" % int(index))
        return Shape(self.items[int(index) - 1])


class Shape(Member):
    def __init__(self, shape):
        self.shape = shape

    def put_Width(self, value):
        self.shape.Width = hundredths(value)

    def put_Height(self, value):
        self.shape.Height = hundredths(value)


class Server:
    # Members that read the layout or let the documents go: soffice lays the documents out
    # for them only.
    LAYOUT_READERS = ("GoTo", "Information", "SaveAs", "Quit")

    def __init__(self, office):
        self.objects = {0: Application(office)}
        self.ids = {}
        self.failure = None

    def reference(self, obj):
        key = id(obj)
        if key not in self.ids or self.objects.get(self.ids[key]) is not obj:
            self.ids[key] = len(self.objects)
            self.objects[self.ids[key]] = obj
        return self.ids[key]

    def argument(self, value):
        if isinstance(value, dict):
            return self.objects[value["o"]]
        return value

    def models(self):
        return [document.model for document in self.objects[0].documents.items]

    def close(self):
        for model in self.models():
            try:
                model.unlockControllers()
            except Exception:
                pass

    def invoke(self, target, request, args):
        """A new document is not laid out after every call, only before a call that reads it."""
        reads = request["m"] in self.LAYOUT_READERS
        if reads:
            for model in self.models():
                model.unlockControllers()
        try:
            result = target.invoke(request["k"], request["m"], args)
        finally:
            if reads:
                for model in self.models():
                    model.lockControllers()
        if isinstance(result, Document):
            result.model.lockControllers()
        return result

    def keeps_formats(self, target, member):
        """Whether the request leaves the point's character formats as they were set on it."""
        if isinstance(target, (Font, Shading, Borders, Border)):
            return True
        return isinstance(target, Selection) and member in ("TypeText", "TypeParagraph", "Font")

    def keeps_paragraph(self, target, member):
        """Whether the request leaves the point in its paragraph with its formats."""
        if isinstance(target, (Font, Shading, Borders, Border)):
            return True
        if isinstance(target, Selection):
            return member in ("TypeText", "TypeParagraph", "Font", "ParagraphFormat")
        return isinstance(target, ParagraphFormat) and target.known is not None

    def answer(self, request):
        target = self.objects[request["o"]]
        if not self.keeps_paragraph(target, request["m"]):
            for known in POINT_PARAGRAPHS:
                known.clear()
        if not self.keeps_formats(target, request["m"]):
            for point in FORMATTED_POINTS:
                point.applied = None
        args = [self.argument(a) for a in request.get("a", [])]
        try:
            result = self.invoke(target, request, args)
        except Unknown:
            return {"e": "unknown", "t": request["m"]}
        except Exception as failure:
            return {"e": "error", "t": "%s: %s" % (type(failure).__name__, failure)}
        if isinstance(result, Member):
            return {"o": self.reference(result)}
        return {"v": result}

    def handle(self, request):
        """The reply to the request, None for one sent without waiting."""
        quiet = request.get("q", False)
        if self.failure is not None:
            if quiet:
                return None
            failure, self.failure = self.failure, None
            return failure
        if request.get("k") == "sync":
            return {"v": None}
        answer = self.answer(request)
        if not quiet:
            return answer
        if "e" in answer:
            answer["m"] = request["m"]
            self.failure = answer
        return None


def main():
    office = None
    server = None
    try:
        office = Office(sys.argv[1])
        server = Server(office)
        reply({"v": "ready"})
        for line in sys.stdin:
            if line.strip():
                answer = server.handle(json.loads(line))
                if answer is not None:
                    reply(answer)
    except Exception as failure:
        reply({"e": "error", "t": "%s: %s" % (type(failure).__name__, failure)})
    finally:
        if server is not None:
            server.close()
        if office is not None:
            office.close()


def reply(message):
    sys.stdout.write(json.dumps(message) + "\n")
    sys.stdout.flush()


if __name__ == "__main__":
    main()
