// BUrl's file: URLs made from paths, here where paths are known.
#include <Path.h>
#include <Url.h>

BUrl::BUrl(const BPath& path) :
	BUrl()
{
	SetProtocol("file");
	SetHost("");
	SetPath(UrlEncode(path.Path() != nullptr ? path.Path() : "", true, true));
}
