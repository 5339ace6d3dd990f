#!/usr/bin/env python3
"""The third-party notices of the Windows build, whose Pomelk.exe links Qt, the components Qt
bundles and the MinGW-w64 C and C++ runtimes statically.

  notices.py keep SOURCE NOTICES PACKAGE VERSION [CONFIGURE-ARGUMENT...]
      build-qt.sh, once Qt is built: keeps in NOTICES what the notices cite from the Qt
      source package SOURCE: Debian's copyright file, Qt's licence texts, each bundled
      component's attribution and licence files, and the package and the configure line.
  notices.py write NOTICES
      pack.sh: prints the notices of a program linking the Qt whose NOTICES folder is given,
      with the copyright files of the Debian packages installed here whose runtimes and
      translations went into it.
"""

import json
import pathlib
import shutil
import subprocess
import sys
import textwrap

# Qt's components that are not in Pomelk.exe: the configure line of build-qt.sh leaves them
# out, they belong to other systems, or to modules that the program does not link. Every
# other component whose attribution lies under src/ is named, so that a component new in a
# later Qt is never left out.
NOT_LINKED = {
    "VulkanMemoryAllocator": "-no-feature-vulkan",
    "vulkan-xml-spec": "-no-feature-vulkan",
    "opengl-headers": "-no-opengl",
    "opengl-es2-headers": "-no-opengl",
    "libjpeg": "-no-libjpeg",
    "libdbus-1-headers": "-no-dbus",
    "libpsl": "-no-feature-network",
    "psl": "-no-feature-network",
    "android-native-style": "Android",
    "android-gradle-wrapper": "Android",
    "forkfd": "Unix",
    "xcb-xinput": "X11",
    "pixman": "ARM",
    "vera_font": "WebAssembly",
    "dejayvu": "WebAssembly",
    "qeventdispatcher_cf": "macOS",
    "cocoa-platform-plugin": "macOS",
    "valgrind": "Qt Test, which only the tests link",
    "cycle": "Qt Test, which only the tests link",
    "linuxperf": "Qt Test, which only the tests link",
}

# The Debian packages, besides Qt, of which Pomelk.exe holds a part, with the copyright file
# that Debian installs for each.
RUNTIMES = [
    ("The MinGW-w64 runtime (C runtime start-up code, winpthreads)", "mingw-w64-x86-64-dev"),
    ("The GCC runtime libraries (libstdc++, libgcc), under the GCC Runtime Library Exception",
     "gcc-mingw-w64-x86-64-posix-runtime"),
    ("Qt's Japanese translation (qtbase_ja.qm)", "qt6-translations-l10n"),
]

RULE = "=" * 78


def attributions(root):
    """Each component's attribution, with the folder that its licence files are named from."""
    for path in sorted(root.glob("src/**/qt_attribution.json")):
        if "tests" in path.relative_to(root).parts:
            continue
        # Qt's attribution files keep line breaks inside their strings.
        data = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            yield path.parent, entry


def licence_files(entry):
    files = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
    return [f for f in files if f]


def keep(source, notices, package, version, configure):
    source, notices = pathlib.Path(source), pathlib.Path(notices)
    shutil.rmtree(notices, ignore_errors=True)
    notices.mkdir(parents=True)
    shutil.copy(source / "debian/copyright", notices / "copyright")
    shutil.copytree(source / "LICENSES", notices / "LICENSES")
    for folder, entry in attributions(source):
        for name in ["qt_attribution.json"] + licence_files(entry):
            origin = (folder / name).resolve()
            kept = notices / origin.relative_to(source.resolve())
            kept.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(origin, kept)
    (notices / "source").write_text(f"{package} {version}\n")
    (notices / "configure").write_text("".join(a + "\n" for a in configure))
    (notices / ".complete").touch()


def installed_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], check=True,
                          capture_output=True, text=True).stdout


def doc_package(package):
    """The package whose folder under /usr/share/doc holds the copyright file: a runtime
    package may link its folder to another's."""
    return pathlib.Path("/usr/share/doc", package).resolve()


def heading(title):
    return f"\n\n{RULE}\n{title}\n{RULE}\n\n"


def write(notices):
    notices = pathlib.Path(notices)
    package, version = (notices / "source").read_text().split()
    configure = (notices / "configure").read_text().split("\n")
    upstream = version.split("+")[0]
    out = []
    out.append(textwrap.dedent(f"""\
        Pomelk for Windows: third-party notices

        Pomelk.exe is Pomelk's own code, under the MIT License (LICENSE.txt), linked statically
        with Qt {upstream} (qtbase) under the GNU Lesser General Public License version 3, the
        components that Qt bundles, Qt's Japanese translation, and the MinGW-w64 C and C++
        runtimes. Each is named below with its copyright lines and licence, as the Debian
        packages that the build used give them; the texts of the GNU LGPL version 3 and GNU GPL
        version 3 close the file.

        The exact source of this Qt is the Debian source package {package} {version}
        ("apt-get source {package}={version}" on Debian, or
        https://snapshot.debian.org/package/{package}/{version}/). The script
        tools/windows/build-qt.sh in Pomelk's source builds it with Debian's MinGW-w64
        compilers (its toolchain file is tools/windows/mingw-w64.cmake), configured with:

            configure {" ".join(a for a in configure if a)}

        Relinking: Pomelk's own source is under the MIT License and builds with that script
        and tools/package-windows.sh (see docs/windows.md in that source). To run
        Pomelk with a modified Qt, build that Qt with build-qt.sh or the same configure line
        and build Pomelk against it; the Pomelk.exe so made replaces this one."""))

    out.append(heading(f"Qt {upstream} (qtbase): Qt Core, Qt GUI, Qt Widgets, and the "
                       "Windows platform and style plug-ins"))
    out.append(textwrap.dedent(f"""\
        Licence: GNU Lesser General Public License version 3 (its text is at the end of this
        file). Copyright lines: Debian's copyright file of {package} {version}, in full at
        the end of this file; its first entry covers Qt's own code:
        """))
    stanza = (notices / "copyright").read_text().split("\n\nFiles: *\n", 1)[1].split("\n\n")[0]
    out.append("\nFiles: *\n" + stanza + "\n")

    out.append(heading("Components bundled in Qt"))
    for folder, entry in attributions(notices):
        if entry.get("Id") in NOT_LINKED:
            continue
        name = entry["Name"] + (f" {entry['Version']}" if entry.get("Version") else "")
        out.append(f"\n--- {name} ---\n\n")
        if entry.get("QtUsage"):
            out.append(f"Used: {' '.join(entry['QtUsage'].split())}\n")
        out.append(f"Licence: {entry['License']}\n")
        if entry.get("Copyright"):
            out.append(f"\n{entry['Copyright'].strip()}\n")
        for name in licence_files(entry):
            out.append(f"\n{(folder / name).read_text(encoding='utf-8', errors='replace').strip()}\n")

    for title, runtime in RUNTIMES:
        out.append(heading(f"{title}: Debian package {runtime} {installed_version(runtime)}"))
        out.append((doc_package(runtime) / "copyright").read_text(encoding="utf-8").strip() + "\n")

    out.append(heading(f"Debian's copyright file of {package} {version}"))
    out.append((notices / "copyright").read_text(encoding="utf-8").strip() + "\n")
    for title, licence in [("GNU Lesser General Public License version 3", "LGPL-3"),
                           ("GNU General Public License version 3", "GPL-3")]:
        out.append(heading(title))
        out.append(pathlib.Path("/usr/share/common-licenses", licence).read_text().strip() + "\n")
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    if len(sys.argv) >= 6 and sys.argv[1] == "keep":
        keep(*sys.argv[2:6], sys.argv[6:])
    elif len(sys.argv) == 3 and sys.argv[1] == "write":
        write(sys.argv[2])
    else:
        sys.exit(__doc__)
