// Shows a JavaHelp help set in a window, as a Java application that carries
// its help shows it: contents, index and search beside the pages. It needs
// only the JavaHelp library Debian ships (package javahelp2) and a display:
//
//   java -cp /usr/share/java/jhall.jar tools/HelpSetViewer.java <help set .hs>

import java.io.File;
import javax.help.HelpSet;
import javax.help.JHelp;
import javax.swing.JFrame;
import javax.swing.SwingUtilities;

public class HelpSetViewer {
  public static void main(String[] args) throws Exception {
    if (args.length != 1 || !new File(args[0]).isFile()) {
      System.err.println("usage: java -cp /usr/share/java/jhall.jar tools/HelpSetViewer.java <help set .hs>");
      System.exit(2);
    }
    HelpSet helpSet = new HelpSet(null, new File(args[0]).getAbsoluteFile().toURI().toURL());
    SwingUtilities.invokeLater(() -> {
      JFrame frame = new JFrame(helpSet.getTitle());
      frame.getContentPane().add(new JHelp(helpSet));
      frame.setSize(900, 640);
      frame.setDefaultCloseOperation(JFrame.EXIT_ON_CLOSE);
      frame.setVisible(true);
    });
  }
}
