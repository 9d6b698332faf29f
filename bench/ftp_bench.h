// The FTP client against bare libcurl on the same local server in the same
// run: a 20 MB upload and download (limit 2) and the listing of a folder of
// 5,000 files against a bare LIST read into memory (limit 3). One ratio line
// each; false when a ratio is over its limit or a transfer failed.
#pragma once

bool RunFtpBench();
