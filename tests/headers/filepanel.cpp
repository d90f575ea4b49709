// After <storage/FilePanel.h> alone a filter can be written: references, nodes and stat are there.
#include <storage/FilePanel.h>

namespace {

class VisibleOnly : public BRefFilter {
public:
	bool Filter(const entry_ref* ref, BNode* node, struct stat* stat, const char* type) override
	{
		return ref->name[0] != '.' && node != nullptr && stat != nullptr && type != nullptr;
	}
};

} // namespace

int FilePanelAlone()
{
	VisibleOnly filter;
	entry_ref ref(0, 0, "visible");
	struct stat info = {};
	BNode node;
	const bool listed = filter.Filter(&ref, &node, &info, "text/plain");
	return listed && B_SAVE_PANEL != B_OPEN_PANEL ? 0 : 1;
}
