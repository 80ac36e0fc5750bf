import java.io.File;
import java.net.URL;
import java.nio.file.Files;
import java.util.Random;

// Serves the applet's reader damaged data files and checks that it takes
// them as hostile input: no exception escapes, no load runs away, and what
// it keeps stays in proportion to the bytes it was served. Each round
// damages the seed files (bytes changed, cut, grown, offsets pointed
// anywhere) and loads them from a folder as the applet loads a site.
//   java -cp <classes> QRTocDataFuzz SEEDS WORK SECONDS
// A failing round's files are kept in WORK/crash-N.
public final class QRTocDataFuzz {
  private static final String[] NAMES = {"TessalineContents.gif", "TessalineIndex.gif", "TessalineFind.gif"};
  private static final long ROUND_LIMIT_MS = 10000;

  public static void main(String[] args) throws Exception {
    final File seeds = new File(args[0]);
    final File work = new File(args[1]);
    final long end = System.currentTimeMillis() + Long.parseLong(args[2]) * 1000;
    final byte[][] seed = new byte[NAMES.length][];
    for (int i = 0; i < NAMES.length; ++i) seed[i] = Files.readAllBytes(new File(seeds, NAMES[i]).toPath());
    final Random random = new Random(args.length > 3 ? Long.parseLong(args[3]) : System.nanoTime());
    final File round = new File(work, "round");
    round.mkdirs();
    int rounds = 0;
    int failures = 0;
    while (System.currentTimeMillis() < end) {
      long served = 0;
      for (int i = 0; i < NAMES.length; ++i) {
        final byte[] bytes = damage(seed[i], random);
        served += bytes.length;
        Files.write(new File(round, NAMES[i]).toPath(), bytes);
      }
      final String fault = load(round.toURI().toURL(), served);
      ++rounds;
      if (fault != null) {
        final File kept = new File(work, "crash-" + ++failures);
        kept.mkdirs();
        for (String name : NAMES) Files.copy(new File(round, name).toPath(), new File(kept, name).toPath());
        System.out.println(kept + ": " + fault);
      }
    }
    System.out.println(rounds + " rounds, " + failures + " failed");
    System.exit(failures == 0 ? 0 : 1);
  }

  // Loads the folder in a thread of its own; the fault, or null.
  private static String load(final URL folder, final long served) throws InterruptedException {
    final String[] fault = new String[1];
    final QRTocData data = new QRTocData();
    final Thread loading = new Thread(() -> {
      try {
        data.load(folder, NAMES[0], NAMES[1], NAMES[2]);
        final long kept = data.entries.size() + topics(data.keywords) + topics(data.words);
        // Every entry, keyword, word and topic kept takes bytes of the files.
        if (kept > 2 * served + 100) fault[0] = kept + " items kept from " + served + " bytes";
        data.resolveLocation(folder + "x/y.htm");
        for (String query : new String[] {"a", "a Or b", "(a And", "| a", "a ) b"}) new QRTocQuery(query, "And", "Or").evaluate(data);
      } catch (Throwable e) {
        fault[0] = e.toString();
      }
    });
    loading.setDaemon(true);
    loading.start();
    loading.join(ROUND_LIMIT_MS);
    if (loading.isAlive()) return "the load ran for more than " + ROUND_LIMIT_MS + " ms";
    return fault[0];
  }

  private static long topics(java.util.List<QRTocData.TopicList> lists) {
    long count = lists.size();
    for (QRTocData.TopicList list : lists) count += list.topics.size();
    return count;
  }

  private static byte[] damage(byte[] seed, Random random) {
    byte[] bytes = seed.clone();
    final int changes = 1 + random.nextInt(8);
    for (int c = 0; c < changes && bytes.length > 0; ++c) {
      final int at = random.nextInt(bytes.length);
      switch (random.nextInt(5)) {
        case 0:
          bytes[at] = (byte) random.nextInt(256);
          break;
        case 1:  // an offset or count pointed anywhere, even at itself
          for (int k = 0; k < 4 && at + k < bytes.length; ++k) {
            bytes[at + k] = (byte) (random.nextBoolean() ? at >> (8 * k) : random.nextInt(256));
          }
          break;
        case 2:
          bytes = java.util.Arrays.copyOf(bytes, at);
          break;
        case 3: {  // a long text without its end
          final byte[] grown = java.util.Arrays.copyOf(bytes, bytes.length + 300);
          System.arraycopy(bytes, at, grown, at + 300, bytes.length - at);
          for (int k = 0; k < 300; ++k) grown[at + k] = 'x';
          bytes = grown;
          break;
        }
        default:
          bytes[at] = 0;
      }
    }
    return bytes;
  }

  private QRTocDataFuzz() {}

}
