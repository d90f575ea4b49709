// A translator add-on that makes no translators.
class BTranslator;

extern "C" __attribute__((visibility("default"))) BTranslator* make_nth_translator(
	int, int, unsigned, ...)
{
	return nullptr;
}
