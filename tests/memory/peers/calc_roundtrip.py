#!/usr/bin/python3
"""Opens CSV files in LibreOffice Calc and saves them as CSV again, as a user
would, for the slot CSV tests: one LibreOffice started for all of them.

  calc_roundtrip.py PROFILE_DIR IN OUT OPTIONS [IN OUT OPTIONS ...]

OPTIONS are the CSV filter's options, used to open IN and to save OUT
(e.g. "59,34,76,1,,1031": ';', '"', UTF-8, from line 1, German).
"""
import os
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def main():
    profile = sys.argv[1]
    jobs = sys.argv[2:]
    pipe = "lmk_calc_%d" % os.getpid()
    office = subprocess.Popen(
        ["soffice", "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
         "--headless", "--invisible", "--norestore", "--nologo",
         "--accept=pipe,name=%s;urp;" % pipe],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + 120
        while True:
            try:
                ctx = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                if time.monotonic() > deadline or office.poll() is not None:
                    raise
                time.sleep(0.2)
        desktop = ctx.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", ctx)
        csv = "Text - txt - csv (StarCalc)"
        for i in range(0, len(jobs), 3):
            source, target, options = jobs[i:i + 3]
            doc = desktop.loadComponentFromURL(
                uno.systemPathToFileUrl(os.path.abspath(source)), "_blank", 0,
                (prop("FilterName", csv), prop("FilterOptions", options),
                 prop("Hidden", True)))
            doc.storeToURL(
                uno.systemPathToFileUrl(os.path.abspath(target)),
                (prop("FilterName", csv), prop("FilterOptions", options)))
            doc.close(True)
        try:
            desktop.terminate()
        except Exception:
            pass  # the bridge goes away as LibreOffice ends
    finally:
        try:
            office.wait(timeout=60)
        except subprocess.TimeoutExpired:
            office.kill()
            office.wait()


if __name__ == "__main__":
    main()
