#!/usr/bin/python3
"""Finishes the MSI that wixl made from tamsuvi.wxs, in place, with msitools' own library:

    finish-msi.py MSI TIME UPGRADE_CODE FILE...

- The package code and both times of the summary information, which wixl draws at random and
  from the clock, become the same for the same files (FILE..., the packaged folder's): the
  package code is made from the upgrade code and the files' contents, the times are TIME
  (seconds since 1970).
- The registry root HKMU (the installing context's own hive), which wixl 0.101 writes as 4, a
  root that Windows Installer does not know and skips, becomes its number -1.
- The uninstall entry gets the installed size (ARPSIZE), which wixl leaves out.
- The feature CheckerOnPath gets its Environment row, for which wixl has no element: the install
  folder joins the end of the user's PATH and leaves it again on uninstall.
"""
import hashlib
import sys
import uuid

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

# Windows counts file times in 100 ns steps from 1601.
SECONDS_1601_TO_1970 = 11644473600
# Registry table roots: -1 is HKMU; wixl's 4 is what it makes of "HKMU".
HKMU, WIXL_HKMU = -1, 4


def run(database, sql):
    query = Libmsi.Query.new(database, sql)
    query.execute(None)
    query.close()


def main():
    msi, time, upgrade_code, files = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
    contents = hashlib.sha256()
    size = 0
    for name in files:
        with open(name, "rb") as file:
            data = file.read()
        contents.update(name.encode() + b"\0" + hashlib.sha256(data).digest())
        size += len(data)
    package_code = uuid.uuid5(uuid.UUID(upgrade_code), contents.hexdigest())

    database = Libmsi.Database.new(msi, Libmsi.DbFlags.TRANSACT, None)
    run(database, f"UPDATE `Registry` SET `Root` = {HKMU} WHERE `Root` = {WIXL_HKMU}")
    # The installed size in kilobytes, for the uninstall entry.
    run(database, "INSERT INTO `Property` (`Property`, `Value`) "
                  f"VALUES ('ARPSIZE', '{(size + 1023) // 1024}')")
    run(database, "CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, "
                  "`Name` CHAR(255) NOT NULL LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, "
                  "`Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)")
    # "=" sets the variable on install, "-" takes the value out again on uninstall; "[~];"
    # before the value keeps what PATH held and adds the folder at its end.
    run(database, "INSERT INTO `Environment` (`Environment`, `Name`, `Value`, `Component_`) "
                  "VALUES ('CheckerOnPath', '=-PATH', '[~];[INSTALLDIR]', 'CheckerOnPath')")
    # The standard actions that read the Environment table, in their standard places.
    for action, sequence in (("RemoveEnvironmentStrings", 3300), ("WriteEnvironmentStrings", 5200)):
        run(database, "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) "
                      f"VALUES ('{action}', {sequence})")

    summary = Libmsi.SummaryInfo.new(database, 20)
    filetime = (time + SECONDS_1601_TO_1970) * 10**7
    summary.set_filetime(Libmsi.Property.CREATED_TM, filetime)
    summary.set_filetime(Libmsi.Property.LASTSAVED_TM, filetime)
    summary.set_string(Libmsi.Property.UUID, "{" + str(package_code).upper() + "}")
    summary.persist()
    database.commit()


if __name__ == "__main__":
    main()
