// After <File.h> alone the type codes are there.
#include <File.h>

int FileAlone()
{
	const type_code type = B_STRING_TYPE;
	return type == 'CSTR' ? 0 : 1;
}
