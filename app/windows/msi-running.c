/* A custom action of the MSI: ends a removal before anything is removed while zensomat.exe runs.
 * Windows Installer would otherwise leave the running program's files for the next start of
 * Windows (Wine's leaves them for good) and report success. Windows lets nobody open a running
 * program's file for writing; that tells, without help from the program. */
#include <windows.h>

/* After windows.h, whose types they use. */
#include <msi.h>
#include <msiquery.h>

__declspec(dllexport) UINT __stdcall ProgramRuns(MSIHANDLE install) {
  WCHAR path[MAX_PATH];
  DWORD size = MAX_PATH;
  static const WCHAR name[] = L"zensomat.exe";
  if (MsiGetPropertyW(install, L"INSTALLDIR", path, &size) != ERROR_SUCCESS ||
      size + sizeof name / sizeof name[0] > MAX_PATH)
    return ERROR_SUCCESS;
  lstrcatW(path, name);
  HANDLE file =
      CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                  OPEN_EXISTING, 0, NULL);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return ERROR_SUCCESS;
  }
  const DWORD error = GetLastError();
  if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) return ERROR_SUCCESS;
  /* For the log (msiexec /l) and, with a user interface, the message the removal ends with. */
  MSIHANDLE record = MsiCreateRecord(0);
  MsiRecordSetStringW(record, 0,
                      L"Zensomat läuft noch und wurde nicht entfernt. Bitte schließen Sie Zensomat "
                      L"und versuchen Sie es erneut.");
  MsiProcessMessage(install, INSTALLMESSAGE_ERROR, record);
  MsiCloseHandle(record);
  return ERROR_INSTALL_FAILURE;
}
